#include "gui/Unit6.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/Unit6a.h"
#include "gui/media_player_buttons.h"
#include "gui/notes_editor.h"
#include "gui/run_timer.h"
#include "gui/widgets.h"
#include "platform/platform.h"

namespace {

// The window is designed at 120 pixels per inch and scales with the screen.
double DesignScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi / 120.0 : 0.8;
}

// How long the application may look inactive before that counts as leaving.
constexpr int kLeavingGraceMs = 250;

int Px(double design_pixels) { return qRound(design_pixels * DesignScale()); }

// The design's fonts are Windows fonts; each falls back to a close, installed family.
QFont DesignFont(const QStringList& families, double pixel_size) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(std::max(1, Px(pixel_size)));
    return font;
}

const QStringList kSansSerif{"MS Sans Serif", "DejaVu Sans", "Liberation Sans", "Sans Serif"};
const QStringList kDisplay{"Grenet", "DejaVu Sans", "Liberation Sans", "Sans Serif"};
const QStringList kSerif{"Georgia", "DejaVu Serif", "Liberation Serif", "Serif"};
const QStringList kArial{"Arial", "Liberation Sans", "DejaVu Sans", "Sans Serif"};

QLabel* CentredLabel(QWidget* parent, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

QString FormatDateLine(const QDateTime& when) {
    const QLocale locale;
    const QDate date = when.date();
    return QStringLiteral("%1.%2 %3, %4, %5")
        .arg(date.day())
        .arg(locale.standaloneMonthName(date.month(), QLocale::LongFormat))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(locale.dayName(date.dayOfWeek(), QLocale::LongFormat))
        .arg(when.time().toString(QStringLiteral("HH:mm")));
}

TForm1::TForm1(Platform& platform, StartupPaths paths, QWidget* parent)
    : QMainWindow(parent), platform_(platform), paths_(std::move(paths)) {
    // The window keeps its close function: GNOME's and other window managers own Alt+F4 and
    // would swallow the key for a window that cannot be closed. Every close request is the
    // unauthorised exit (closeEvent).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Odpočník:o)"));
    setFont(DesignFont(kSansSerif, 13));
    resize(Px(487), Px(352));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    BuildControls();
    BuildMenu();

    // The break countdown runs from the moment the window exists.
    Timer1 = new RunTimer(this);
    connect(Timer1, &RunTimer::timeout, this, &TForm1::Timer1Timer);
    Timer2 = new RunTimer(this);
    connect(Timer2, &RunTimer::timeout, this, &TForm1::Timer2Timer);

    leaving_grace_ = new QTimer(this);
    leaving_grace_->setSingleShot(true);
    leaving_grace_->setInterval(kLeavingGraceMs);
    connect(leaving_grace_, &QTimer::timeout, this, [this] {
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) Deaktivace();
    });
    qApp->installEventFilter(this);  // key preview: Esc and Alt+F4 from any control
    FormCreate();
    // The countdown and the watch on leaving start once start-up is through, so nothing
    // runs while a start-up message waits for the user (the break could end unseen).
    Timer1->SwitchOn();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TForm1::OnApplicationStateChanged);
}

TForm1::~TForm1() { FormDestroy(); }

// Under X11 the application is reported inactive for a moment whenever the focus passes
// between two of its own windows (a message box opening or closing, the report window), so
// only an inactivity that outlasts a short grace counts as leaving, and the activation that
// ends such a blink is no return either.
void TForm1::OnApplicationStateChanged(Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) {
        if (leaving_grace_->isActive()) {
            leaving_grace_->stop();
            return;
        }
        Aktivace();
    } else if (!leaving_grace_->isActive()) {
        leaving_grace_->start();
    }
}

void TForm1::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    central->setAutoFillBackground(true);
    // The panel keeps its size and stays centred when the window grows.
    auto* centring = new QGridLayout(central);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->setRowStretch(0, 1);
    centring->setRowStretch(2, 1);
    centring->setColumnStretch(0, 1);
    centring->setColumnStretch(2, 1);
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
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
    ProgressBar2->SetMax(8);
    ProgressBar2->setFixedWidth(Px(20));
    right->addWidget(ProgressBar2, 1, Qt::AlignHCenter);
    upper->addLayout(right);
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
    info->addWidget(LHodiny, 1);
    info->addWidget(MUpominka);
    info->addWidget(MTip);

    // "Poznámky"
    TabSheet2 = new QWidget;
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
    ComboPozn->setInsertPolicy(QComboBox::NoInsert);
    // Nor pick them: the combo would select the entry that the typed text spells once the
    // field is left or Enter pressed. Typed text selects no entry.
    QObject::disconnect(ComboPozn->lineEdit(), &QLineEdit::editingFinished, ComboPozn, nullptr);
    ComboPozn->setEditText(QStringLiteral("ComboPozn"));
    notes_top->addWidget(LPoznPopis, 1);
    notes_top->addWidget(ComboPozn);
    MAktualne = new NotesEditor(TabSheet2);
    MAktualne->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->addLayout(notes_top);
    notes->addWidget(MAktualne, 1);

    // "Záznam"
    TabSheet3 = new QWidget;
    auto* record = new QVBoxLayout(TabSheet3);
    LCinnost2 = CentredLabel(
        TabSheet3,
        QStringLiteral("Zamysli se nad efektivitou své práce, stojí výsledek za vynaložený čas?"));
    LCinnost2->setWordWrap(true);
    MNaposledy1 = new Memo(TabSheet3, false);
    auto* activity = new QHBoxLayout;
    LCinnost = new QLabel(QStringLiteral("&Činnost:"), TabSheet3);
    ComboBox1 = new QComboBox(TabSheet3);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    LCinnost->setBuddy(ComboBox1);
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
    record->addWidget(MCitat, 1);

    PageControl1->addTab(TabSheet1, QStringLiteral("Informace"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Poznámky"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Záznam"));
    PageControl1->setCurrentWidget(TabSheet2);  // the design's active page

    for (QWidget* page : {TabSheet1, TabSheet3}) {
        page->setAutoFillBackground(true);
    }
    for (Memo* memo : {MPrestavka, MUpominka, MTip, MNaposledy1, MCitat}) {
        memo->SetFlat(QApplication::palette().color(QPalette::Window));
    }
    // Room for two lines: the penalty texts are longer than the page is wide.
    MPrestavka->setFixedHeight(2 * MPrestavka->fontMetrics().lineSpacing() + Px(6));
    MUpominka->setFixedHeight(Px(20));
    MTip->setFixedHeight(Px(54));
    SetTextColour(MUpominka, odp::colours::kBlack);

    // Bottom row and the break bar.
    auto* bottom = new QHBoxLayout;
    LStatus = CentredLabel(Panel1, QStringLiteral("- - - přestávka - - -"));
    SetTextColour(LStatus, odp::colours::kGrey);
    MediaPlayer1 = new MediaPlayerButtons(platform_.Music(), Panel1);
    connect(MediaPlayer1, &MediaPlayerButtons::clicked, this, &TForm1::MediaPlayer1Click);
    Button1 = new QPushButton(QStringLiteral("x"), Panel1);
    Button1->setFixedSize(Px(20) + 4, Px(20) + 4);
    QFont button_font = DesignFont(kArial, 17);
    button_font.setBold(true);
    Button1->setFont(button_font);
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->setToolTip(QStringLiteral("Povolené ukončení programu"));
    SetTextColour(Button1, odp::colours::kBlack);
    QPalette button_palette = Button1->palette();
    button_palette.setColor(QPalette::ButtonText, Qt::black);
    Button1->setPalette(button_palette);
    connect(Button1, &QPushButton::clicked, this, &TForm1::StiskOK);
    bottom->addWidget(LStatus, 1);
    bottom->addWidget(MediaPlayer1);
    bottom->addWidget(Button1);
    panel_layout->addLayout(bottom);

    ProgressBar1 = new ProgressBarEx(Qt::Horizontal, Panel1);
    ProgressBar1->setFixedHeight(std::max(5, Px(7)));
    ProgressBar1->SetMax(30);
    panel_layout->addWidget(ProgressBar1);
}

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    Kuk1 = bar->addMenu(QStringLiteral("&Program"));
    Uloitpoznmky1 = Kuk1->addAction(QStringLiteral("Uložit poznámky"));
    ZavtprogramEsc1 = Kuk1->addAction(QStringLiteral("Uložit a ukončit program (Esc)"));
    N1 = Kuk1->addAction(QStringLiteral(" "));
    KonecAltF41 = Kuk1->addAction(QStringLiteral("&Zavřít program (Alt + F4)"));
    Dal1 = bar->addMenu(QStringLiteral("&Úpravy"));
    Citt1 = Dal1->addAction(QStringLiteral("Nový &citát"));
    ip1 = Dal1->addAction(QStringLiteral("Nový &tip"));
    Playsound1 = Dal1->addAction(QStringLiteral("Nový &zvuk..."));
    Statistika1 = bar->addMenu(QStringLiteral("&Zobrazit"));
    Historie = Statistika1->addAction(QStringLiteral("&Historie"));
    Nepovolene = Statistika1->addAction(QStringLiteral("&Nepovolená ukončení"));
    Statistika2 = Statistika1->addAction(QStringLiteral("&Statistika"));
    N8pov2da1 = bar->addMenu(QStringLiteral("Nápověda"));
    Help1 = N8pov2da1->addAction(QStringLiteral("Help"));
    Oprogramu1 = N8pov2da1->addAction(QStringLiteral("O programu"));

    connect(Uloitpoznmky1, &QAction::triggered, this, &TForm1::Uloitpoznmky1Click);
    connect(ZavtprogramEsc1, &QAction::triggered, this, &TForm1::StiskOK);
    connect(KonecAltF41, &QAction::triggered, this, &TForm1::KonecAltF41Click);
    connect(Citt1, &QAction::triggered, this, &TForm1::DalsiCitat);
    connect(ip1, &QAction::triggered, this, &TForm1::DalsiTip);
    connect(Playsound1, &QAction::triggered, this, &TForm1::Playsound1Click);
    connect(Historie, &QAction::triggered, this, &TForm1::HistorieClick);
    connect(Nepovolene, &QAction::triggered, this, &TForm1::NepovoleneClick);
    connect(Statistika2, &QAction::triggered, this, &TForm1::Statistika2Click);
    connect(Help1, &QAction::triggered, this, &TForm1::Help1Click);
    connect(Oprogramu1, &QAction::triggered, this, &TForm1::Oprogramu1Click);
}

void TForm1::SetCaption(const QString& caption) {
    if (windowTitle() != caption) setWindowTitle(caption);
}

bool TForm1::Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        platform_.ShowError(this, QString::fromStdString(e.what()));
    }
    return false;
}

void TForm1::RequestTermination() {
    TerminationRequested = true;
    QCoreApplication::quit();
}

// Key preview: Esc and Alt+F4 reach the window whichever of its controls has the focus.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || TerminationRequested) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier)) {
        KonecAltF41Click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        StiskOK();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The panel never changes size, so the labels that change every second can keep the
    // place the layout gave them: a new text then repaints the label alone instead of
    // laying out the whole page again.
    for (QLabel* label : {LDatum, LHodiny, LStatus, LHodin}) {
        if (label->minimumSize() != label->maximumSize()) label->setFixedSize(label->size());
        label->setAutoFillBackground(true);  // opaque: the page under it needs no repaint
    }
}

// The window manager turns Alt+F4 (and any close request) into this.
void TForm1::closeEvent(QCloseEvent* event) {
    if (TerminationRequested) {
        event->accept();
        return;
    }
    event->ignore();
    KonecAltF41Click();
}

void TForm1::Oprogramu1Click() {
    platform_.ShowMessage(
        this, QStringLiteral("Verze 1.6, 09/12/07\r\rOdpočník hlídá přestávky od počítače "
                             "a vede deník jeho používání.\rPo skončení přestávky vyberte "
                             "činnost a ukončete program klávesou Esc."));
}
