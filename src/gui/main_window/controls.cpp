// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls and menu, laid out as designed.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/main_window/Unit6.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/design_metrics.h"
#include "gui/widgets/media_player_buttons.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/notes_editor.h"
#include "gui/widgets/notice_label.h"
#include "gui/widgets/progress_bar_ex.h"
#include "platform/platform.h"

namespace {

// Plain text format keeps Qt from guessing rich text, so a text that happens to contain tags is
// shown as written. The parent owns the label.
QLabel* CentredLabel(QWidget* parent, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// Runs once, from the constructor, before BuildMenu, NameChildren and the making of the covers,
// which take the pointers set here. The constructor sets the window font first, since font() is
// copied below. The controls of TabSheet2 and TabSheet3 stay null until BuildDeferredPages.
void TForm1::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    central->setAutoFillBackground(true);
    // The panel keeps its size and stays centred when the window grows.
    auto* centring = new QGridLayout(central);
    centring->setContentsMargins(0, 0, 0, 0);
    // Rows and columns 0 and 2 are empty and share the spare space equally. The panel's own cell
    // (1, 1) has no stretch, so it stays in the middle.
    centring->setRowStretch(0, 1);
    centring->setRowStretch(2, 1);
    centring->setColumnStretch(0, 1);
    centring->setColumnStretch(2, 1);
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // At 96 dpi this is 383 by 240 pixels. showEvent relies on the fixed size when it freezes the
    // labels that change every second.
    Panel1->setFixedSize(Px(479), Px(300));
    centring->addWidget(Panel1, 1, 1);

    auto* panel_layout = new QVBoxLayout(Panel1);
    panel_layout->setContentsMargins(Px(4), Px(4), Px(4), Px(2));
    panel_layout->setSpacing(Px(3));

    auto* upper = new QHBoxLayout;
    upper->setSpacing(Px(4));
    PageControl1 = new QTabWidget(Panel1);
    upper->addWidget(PageControl1, 1);

    auto* right = new QVBoxLayout;
    LHodin = CentredLabel(Panel1, QStringLiteral("0"));
    LHodin->setFont(DesignFont(kDisplay, 23));
    LHodin->setToolTip(QStringLiteral("Přibližná doba běhu počítače v hodinách"));
    LHodin->setFixedWidth(Px(33));
    right->addWidget(LHodin);
    ProgressBar2 = new ProgressBarEx(Qt::Vertical, Panel1);
    ProgressBar2->setFixedWidth(Px(20));
    // The stretch gives the gauge the height left under the hours label; the alignment keeps its
    // narrow width centred in the column.
    right->addWidget(ProgressBar2, 1, Qt::AlignHCenter);
    upper->addLayout(right);
    // The tabs and the gauge take the height that the bottom row and the break bar leave. Adding
    // the layout here also gives it its owner.
    panel_layout->addLayout(upper, 1);

    // "Informace"
    TabSheet1 = new QWidget;
    auto* info = new QVBoxLayout(TabSheet1);
    info->setSpacing(Px(2));
    LDatum = CentredLabel(TabSheet1);
    LStart = CentredLabel(TabSheet1);
    MPrestavka = new Memo(TabSheet1, true);
    LHodiny = CentredLabel(TabSheet1, QStringLiteral("00:00"));
    LHodiny->setFont(DesignFont(kDisplay, 33));
    SetTextColour(LHodiny, odp::colours::kGrey);
    MUpominka = new Memo(TabSheet1, true);
    // A copy of the window's font with only the underline changed, so size and family follow what
    // the constructor set.
    QFont underlined = font();
    underlined.setUnderline(true);
    MUpominka->setFont(underlined);
    MTip = new Memo(TabSheet1, true);
    QFont tip_font = DesignFont(kSerif, 13);
    tip_font.setBold(true);
    MTip->setFont(tip_font);
    info->addWidget(LDatum);
    info->addWidget(LStart);
    info->addWidget(MPrestavka);
    // The clock is the one item here with a stretch, so spare height on the page goes to it and
    // not between the text lines.
    info->addWidget(LHodiny, 1);
    info->addWidget(MUpominka);
    info->addWidget(MTip);

    // "Poznámky" and "Záznam": their controls are built when first needed
    // (BuildDeferredPages).
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;

    // The pages were made without a parent; addTab hands them to the tab widget, which shows and
    // deletes them from then on.
    PageControl1->addTab(TabSheet1, QStringLiteral("Informace"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Poznámky"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Záznam"));
    // The constructor connects currentChanged only after FormCreate, so choosing a page that is
    // still empty does not build it here.
    PageControl1->setCurrentWidget(TabSheet2);  // the design's active page

    for (QWidget* page : {TabSheet1, TabSheet3}) {
        page->setAutoFillBackground(true);
    }
    for (Memo* memo : {MPrestavka, MUpominka, MTip}) {
        memo->SetFlat(QApplication::palette().color(QPalette::Window));
    }
    // Room for two lines: the penalty texts are longer than the page is wide.
    MPrestavka->setFixedHeight(2 * MPrestavka->fontMetrics().lineSpacing() + Px(6));
    MUpominka->setFixedHeight(Px(20));
    MTip->setFixedHeight(Px(54));
    SetTextColour(MUpominka, odp::colours::kBlack);

    // Bottom row and the break bar.
    auto* bottom = new QHBoxLayout;
    LStatus = new NoticeLabel(Panel1);
    LStatus->setAlignment(Qt::AlignCenter);
    LStatus->setTextFormat(Qt::PlainText);
    LStatus->setText(QStringLiteral("- - - přestávka - - -"));
    SetTextColour(LStatus, odp::colours::kGrey);
    MediaPlayer1 = new MediaPlayerButtons(platform_.Music(), Panel1);
    connect(MediaPlayer1, &MediaPlayerButtons::clicked, this, &TForm1::MediaPlayer1Click);
    Button1 = new QPushButton(QStringLiteral("x"), Panel1);
    // The 4 pixels are added after scaling and stay the same at every dpi: at 96 dpi the button is
    // 16 + 4 = 20 pixels square.
    Button1->setFixedSize(Px(20) + 4, Px(20) + 4);
    QFont button_font = DesignFont(kArial, 17);
    button_font.setBold(true);
    Button1->setFont(button_font);
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->setToolTip(QStringLiteral("Povolené ukončení programu"));
    SetTextColour(Button1, odp::colours::kBlack);
    // Read after SetTextColour, so the copy starts from whatever palette the button has by then
    // and only ButtonText is replaced.
    QPalette button_palette = Button1->palette();
    button_palette.setColor(QPalette::ButtonText, Qt::black);
    Button1->setPalette(button_palette);
    // The same slot as Esc (eventFilter) and the menu's save-and-end item, so these ways out
    // cannot drift apart. ShowBreak enables the button when the session allows the exit.
    connect(Button1, &QPushButton::clicked, this, &TForm1::StiskOK);
    // The status line takes the free width, which keeps the player buttons and the exit button at
    // the right edge.
    bottom->addWidget(LStatus, 1);
    bottom->addWidget(MediaPlayer1);
    bottom->addWidget(Button1);
    panel_layout->addLayout(bottom);

    ProgressBar1 = new ProgressBarEx(Qt::Horizontal, Panel1);
    // The floor matters on low-dpi screens: Px(7) is 6 at 96 dpi, but 4 at 72 dpi, where the bar
    // is held at 5.
    ProgressBar1->setFixedHeight(std::max(5, Px(7)));
    panel_layout->addWidget(ProgressBar1);
}

// BuildDeferredPages calls this once, guarded by pages_built. A second run would make a second set
// of controls and leave the pointers on it, while each page kept its first layout.
void TForm1::BuildNotesAndRecordControls() {
    // "Poznámky"
    auto* notes = new QVBoxLayout(TabSheet2);
    auto* notes_top = new QHBoxLayout;
    LPoznPopis = new QLabel(QStringLiteral("(max. od 1 do 9, syntaxe: [X;popis])"), TabSheet2);
    LPoznPopis->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    LPoznPopis->setFont(bold);
    ComboPozn = new QComboBox(TabSheet2);
    ComboPozn->setEditable(true);
    ComboPozn->setCompleter(nullptr);  // typing must not complete entries
    // Enter must not add the typed text to the list as a new entry.
    ComboPozn->setInsertPolicy(QComboBox::NoInsert);
    // Nor pick them: the combo would select the entry that the typed text spells once the
    // field is left or Enter pressed. Typed text selects no entry.
    QObject::disconnect(ComboPozn->lineEdit(), &QLineEdit::editingFinished, ComboPozn, nullptr);
    // Needs the line edit that setEditable made. It is set before ConnectNotesPage, so nothing
    // connected there hears of this first text.
    ComboPozn->setEditText(QStringLiteral("ComboPozn"));
    notes_top->addWidget(LPoznPopis, 1);
    notes_top->addWidget(ComboPozn);
    MAktualne = new NotesEditor(TabSheet2);
    // A bar that is there from the start keeps the text width constant; otherwise the lines would
    // wrap anew when the notes outgrow the editor.
    MAktualne->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->addLayout(notes_top);
    notes->addWidget(MAktualne, 1);
    // Comes after the notes controls exist. The record page's controls are still null at this
    // point.
    ConnectNotesPage();

    // "Záznam"
    auto* record = new QVBoxLayout(TabSheet3);
    LCinnost2 = CentredLabel(
        TabSheet3,
        QStringLiteral("Zamysli se nad efektivitou své práce, stojí výsledek za vynaložený čas?"));
    // Without wrapping, this long sentence would ask for its full width on one line, more than the
    // fixed panel has.
    LCinnost2->setWordWrap(true);
    MNaposledy1 = new Memo(TabSheet3, false);
    auto* activity = new QHBoxLayout;
    LCinnost = new QLabel(QStringLiteral("&Činnost:"), TabSheet3);
    ComboBox1 = new QComboBox(TabSheet3);
    // Unlike ComboPozn, this box keeps the completer that an editable combo gets by default, so
    // typing completes from the listed activities.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The buddy is what makes the & in the label work: Alt with the marked letter moves the focus
    // to the box.
    LCinnost->setBuddy(ComboBox1);
    // Stretches of 1, 2 and 1 around a label of its own width: of 200 spare pixels, roughly 50 go
    // to each side and 100 to the box.
    activity->addStretch(1);
    activity->addWidget(LCinnost);
    activity->addWidget(ComboBox1, 2);
    activity->addStretch(1);
    MCitat = new Memo(TabSheet3, true);
    QFont quote_font = DesignFont(kSerif, 13);
    quote_font.setItalic(true);
    MCitat->setFont(quote_font);
    record->addWidget(LCinnost2);
    record->addWidget(MNaposledy1, 1);
    record->addLayout(activity);
    // The same stretch as MNaposledy1, so the two memos share the height left by the question and
    // the activity row.
    record->addWidget(MCitat, 1);

    for (Memo* memo : {MNaposledy1, MCitat}) {
        memo->SetFlat(QApplication::palette().color(QPalette::Window));
    }
}

// The keys named in the item texts are only text: no shortcut is set on the actions. Esc and
// Alt+F4 are caught in eventFilter, which calls the same slots as the items. An & marks the letter
// that opens a menu or picks an item from the keyboard.
void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    Kuk1 = bar->addMenu(QStringLiteral("&Program"));
    Uloitpoznmky1 = Kuk1->addAction(QStringLiteral("Uložit poznámky"));
    ZavtprogramEsc1 = Kuk1->addAction(QStringLiteral("Uložit a ukončit program (Esc)"));
    // An ordinary item with a blank for its text, not a separator; no slot is connected to it.
    N1 = Kuk1->addAction(QStringLiteral(" "));
    KonecAltF41 = Kuk1->addAction(QStringLiteral("&Zavřít program (Alt + F4)"));
    Dal1 = bar->addMenu(QStringLiteral("&Úpravy"));
    Citt1 = Dal1->addAction(QStringLiteral("Nový &citát"));
    ip1 = Dal1->addAction(QStringLiteral("Nový &tip"));
    Playsound1 = Dal1->addAction(QStringLiteral("Nový &zvuk..."));
    Nastaveni1 = Dal1->addAction(QStringLiteral("&Nastavení..."));
    Rozvrh1 = Dal1->addAction(QStringLiteral("&Rozvrh přestávek..."));
    Statistika1 = bar->addMenu(QStringLiteral("&Zobrazit"));
    Historie = Statistika1->addAction(QStringLiteral("&Historie"));
    Nepovolene = Statistika1->addAction(QStringLiteral("&Nepovolená ukončení"));
    Statistika2 = Statistika1->addAction(QStringLiteral("&Statistika"));
    Graf1 = Statistika1->addAction(QStringLiteral("&Graf"));
    N8pov2da1 = bar->addMenu(QStringLiteral("Nápověda"));
    Help1 = N8pov2da1->addAction(QStringLiteral("Help"));
    Oprogramu1 = N8pov2da1->addAction(QStringLiteral("O programu"));

    connect(Uloitpoznmky1, &QAction::triggered, this, &TForm1::Uloitpoznmky1Click);
    connect(ZavtprogramEsc1, &QAction::triggered, this, &TForm1::StiskOK);
    // The unauthorised exit, which eventFilter reaches for Alt+F4 and closeEvent for a close
    // request from the window system.
    connect(KonecAltF41, &QAction::triggered, this, &TForm1::KonecAltF41Click);
    connect(Citt1, &QAction::triggered, this, &TForm1::DalsiCitat);
    connect(ip1, &QAction::triggered, this, &TForm1::DalsiTip);
    connect(Playsound1, &QAction::triggered, this, &TForm1::Playsound1Click);
    connect(Nastaveni1, &QAction::triggered, this, &TForm1::Nastaveni1Click);
    connect(Rozvrh1, &QAction::triggered, this, &TForm1::Rozvrh1Click);
    connect(Historie, &QAction::triggered, this, &TForm1::HistorieClick);
    connect(Nepovolene, &QAction::triggered, this, &TForm1::NepovoleneClick);
    connect(Statistika2, &QAction::triggered, this, &TForm1::Statistika2Click);
    connect(Help1, &QAction::triggered, this, &TForm1::Help1Click);
    connect(Graf1, &QAction::triggered, this, &TForm1::Graf1Click);
    connect(Oprogramu1, &QAction::triggered, this, &TForm1::Oprogramu1Click);
}

// The test is needed because calling an empty std::function throws. Until SetSettingsWindow has
// given one, the item does nothing. The window passes itself as the argument.
void TForm1::Nastaveni1Click() {
    if (open_settings_) open_settings_(this);
}

// Guarded separately from the settings item: each function has its own setter, so one may be given
// while the other is still empty.
void TForm1::Rozvrh1Click() {
    if (open_schedule_) open_schedule_(this);
}
