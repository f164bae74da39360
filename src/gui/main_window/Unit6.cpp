// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main_window/Unit6.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <initializer_list>
#include <utility>

#include "core/version.h"
#include "gui/main_window/screen_covers.h"
#include "gui/report_window/Unit6a.h"
#include "gui/widgets/design_metrics.h"
#include "gui/widgets/media_player_buttons.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/notice_label.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/run_timer.h"
#include "platform/music_player.h"
#include "platform/platform.h"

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
    // The window opens on the screen the person works on: the one under the pointer.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        setScreen(screen);
        move(screen->availableGeometry().center() - rect().center());
    }
    BuildControls();
    BuildMenu();
    NameChildren();
    NameForScreenReaders();
    covers_ = new ScreenCovers(this, centralWidget(), LHodiny, MPrestavka, platform_);

    // The break countdown runs from the moment the window exists.
    Timer1 = new RunTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &RunTimer::timeout, this, &TForm1::Timer1Timer);
    Timer2 = new RunTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &RunTimer::timeout, this, &TForm1::Timer2Timer);

    // Music chosen from the menu says when it fails however far the start-up went.
    connect(&platform_.Music(), &MusicPlayer::openFailed, this, &TForm1::MusicOpenFailed);
    WatchLeaving();
    qApp->installEventFilter(this);  // key preview: Esc and Alt+F4 from any control
    FormCreate();
    // The countdown and the watch on leaving start once start-up is through, so nothing
    // runs while a start-up message waits for the user (the break could end unseen).
    Timer1->SwitchOn();
    WatchActivity();
    // A page not built yet is built as it comes into view.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() != TabSheet1) BuildDeferredPages();
    });
}

void TForm1::BuildDeferredPages() {
    if (deferred_.pages_built) return;
    deferred_.pages_built = true;
    BuildNotesAndRecordControls();
    // Controls made now join the end of the window's Tab order; the exit button comes after
    // them, as when every page was built at once.
    QWidget::setTabOrder(MCitat, Button1);
    NameChildren();
    NameForScreenReaders();
    FillDeferredPages();
    for (QWidget* page : {TabSheet2, TabSheet3}) {
        if (!page->isVisible()) continue;
        // In view already: the controls show now, not after the next turn of the event loop,
        // and the page has its layout before it is painted.
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->show();
        }
        page->layout()->activate();
        // The page took the focus for want of a control (QStackedLayout); the first control
        // that takes the focus by Tab gets it, as when the page was switched to built.
        if (focusWidget() == page) {
            for (QWidget* next = page->nextInFocusChain(); next != page;
                 next = next->nextInFocusChain()) {
                if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !next->focusProxy() &&
                    next->isVisibleTo(page) && next->isEnabled() && page->isAncestorOf(next)) {
                    next->setFocus();
                    break;
                }
            }
        }
    }
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormDestroy() { state.NoteSections.reset(); }

TForm3* TForm1::ReportWindow() const { return report_window_; }

// The design's names, given to the children as object names so that they can be found by
// them (the tests do).
void TForm1::NameChildren() {
#define ODP_NAMED(child) std::pair<QObject*, const char*>(child, #child)
    const std::pair<QObject*, const char*> named[] = {
        ODP_NAMED(Panel1),
        ODP_NAMED(PageControl1),
        ODP_NAMED(TabSheet1),
        ODP_NAMED(TabSheet2),
        ODP_NAMED(TabSheet3),
        ODP_NAMED(LDatum),
        ODP_NAMED(LStart),
        ODP_NAMED(MPrestavka),
        ODP_NAMED(LHodiny),
        ODP_NAMED(MUpominka),
        ODP_NAMED(MTip),
        ODP_NAMED(LPoznPopis),
        ODP_NAMED(ComboPozn),
        ODP_NAMED(MAktualne),
        ODP_NAMED(LCinnost2),
        ODP_NAMED(MNaposledy1),
        ODP_NAMED(LCinnost),
        ODP_NAMED(ComboBox1),
        ODP_NAMED(MCitat),
        ODP_NAMED(LStatus),
        ODP_NAMED(MediaPlayer1),
        ODP_NAMED(Button1),
        ODP_NAMED(ProgressBar1),
        ODP_NAMED(LHodin),
        ODP_NAMED(ProgressBar2),
        ODP_NAMED(Kuk1),
        ODP_NAMED(Uloitpoznmky1),
        ODP_NAMED(ZavtprogramEsc1),
        ODP_NAMED(N1),
        ODP_NAMED(KonecAltF41),
        ODP_NAMED(Dal1),
        ODP_NAMED(Citt1),
        ODP_NAMED(ip1),
        ODP_NAMED(Playsound1),
        ODP_NAMED(Nastaveni1),
        ODP_NAMED(Rozvrh1),
        ODP_NAMED(Statistika1),
        ODP_NAMED(Historie),
        ODP_NAMED(Nepovolene),
        ODP_NAMED(Statistika2),
        ODP_NAMED(Graf1),
        ODP_NAMED(N8pov2da1),
        ODP_NAMED(Help1),
        ODP_NAMED(Oprogramu1),
    };
#undef ODP_NAMED
    for (const auto& [child, name] : named) {
        if (child) child->setObjectName(QLatin1String(name));
    }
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
    termination_requested_ = true;
    covers_->Stop();
    QCoreApplication::quit();
}

// Key preview: Esc, Alt+F4 and F5 (the time left, said aloud) reach the window whichever of its
// controls has the focus.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || termination_requested_) {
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
    if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
        SayTimeLeft();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The panel never changes size, so the labels that change every second can keep the
    // place the layout gave them: a new text then repaints the label alone instead of
    // laying out the whole page again.
    for (QLabel* label : std::initializer_list<QLabel*>{LDatum, LHodiny, LStatus, LHodin}) {
        if (label->minimumSize() != label->maximumSize()) label->setFixedSize(label->size());
        label->setAutoFillBackground(true);  // opaque: the page under it needs no repaint
    }
}

// The pages not in view are built as soon as the first frame is drawn: the window comes to
// the screen without waiting for them, and they are complete, for a screen reader too, long
// before anyone can open them.
void TForm1::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (!deferred_.pages_built) QTimer::singleShot(0, this, &TForm1::BuildDeferredPages);
}

// A close request of the window manager (Alt+F4, the close button, the window menu) comes
// from the window system, as a spontaneous event, and is the unauthorised exit. A close that
// Qt sends itself means the application is quitting without the user having asked: the
// session manager ends the session. The run then ends with nothing recorded and no box,
// which could hold the logout up.
void TForm1::closeEvent(QCloseEvent* event) {
    if (termination_requested_) {
        event->accept();
        return;
    }
    if (!event->spontaneous()) {
        EndWithoutRecord();
        event->accept();
        return;
    }
    event->ignore();
    KonecAltF41Click();
}

void TForm1::EndWithoutRecord() {
    termination_requested_ = true;
    // Nothing may bring the window back or end the break while the application winds down.
    Timer1->SwitchOff();
    Timer2->SwitchOff();
    leaving_grace_->stop();
    covers_->Stop();
}

void TForm1::Oprogramu1Click() {
    platform_.ShowMessage(
        this, QStringLiteral("Verze ") + QLatin1String(odp::kVersion) +
                  QStringLiteral(", 09/12/07\r\rOdpočník hlídá přestávky od počítače "
                                 "a vede deník jeho používání.\rPo skončení přestávky vyberte "
                                 "činnost a ukončete program klávesou Esc."));
}
