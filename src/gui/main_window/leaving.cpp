// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving for another application and coming back: the break session decides what a
// departure and a return mean, and the window shows it. A short inactivity is no departure
// (odp::LeavingGrace says why).
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "gui/main_window/Unit6.h"
#include "gui/widgets/notice_label.h"
#include "platform/platform.h"

void TForm1::WatchLeaving() {
    leaving_grace_ = new QTimer(this);
    leaving_grace_->setObjectName(QStringLiteral("leavingGrace"));
    leaving_grace_->setSingleShot(true);
    leaving_grace_->setInterval(odp::LeavingGrace::kGraceMs);
    connect(leaving_grace_, &QTimer::timeout, this,
            [this] { FollowGrace(grace_.Expired(active_.Active())); });
}

void TForm1::WatchActivity() {
    active_.Start(platform_.ApplicationActive(), ActiveWindowIsOurs());
    platform_.WatchApplicationActive(
        this, [this](bool active) { OnActivityChanged(active_.Toolkit(active)); });
    platform_.WatchActiveWindow(
        this, [this] { OnActivityChanged(active_.WindowManager(ActiveWindowIsOurs())); });
}

void TForm1::OnActivityChanged(std::optional<bool> active) {
    if (active) FollowGrace(grace_.Changed(*active));
}

// Any of the program's top-level windows counts: a message box, the report window, a window
// over another screen. Only windows that exist on the display have an id to compare.
std::optional<bool> TForm1::ActiveWindowIsOurs() {
    const std::optional<quintptr> active = platform_.ActiveWindow();
    if (!active) return std::nullopt;
    if (*active == 0) return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [&](QWindow* window) {
        return window->handle() != nullptr && window->winId() == *active;
    });
}

void TForm1::FollowGrace(odp::LeavingGrace::Step step) {
    switch (step) {
        case odp::LeavingGrace::Step::None:
            break;
        case odp::LeavingGrace::Step::StartGrace:
            leaving_grace_->start();
            break;
        case odp::LeavingGrace::Step::CancelGrace:
            leaving_grace_->stop();
            break;
        case odp::LeavingGrace::Step::Leave:
            Deaktivace();
            break;
        case odp::LeavingGrace::Step::Return:
            Aktivace();
            break;
    }
}

void TForm1::Deaktivace() { ShowBreak(session_.Leave()); }

void TForm1::Timer2Timer() { ShowBreak(session_.ReactivationTick()); }

void TForm1::ForceForeground(QWidget* window) { platform_.BringToFront(window); }

// The taskbar entry is the main window itself; its icon name is what the desktop shows for
// it when minimised, which is when the user needs the countdown there.
void TForm1::SetApplicationTitle(const QString& title) {
    if (windowIconText() != title) setWindowIconText(title);
}

// The warning or the penalty shown on leaving waited for the return to be said.
void TForm1::Aktivace() {
    const bool was_away = session_.Phase() == odp::BreakPhase::Away;
    ShowBreak(session_.Return());
    if (was_away) LStatus->SayAgain();
}
