// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving for another application and coming back: the break session decides what a
// departure and a return mean, and the window shows it. A short inactivity is no departure
// (odp::LeavingGrace says why).
#include <QTimer>

#include "gui/Unit6.h"
#include "platform/platform.h"

void TForm1::WatchLeaving() {
    leaving_grace_ = new QTimer(this);
    leaving_grace_->setObjectName(QStringLiteral("leavingGrace"));
    leaving_grace_->setSingleShot(true);
    leaving_grace_->setInterval(odp::LeavingGrace::kGraceMs);
    connect(leaving_grace_, &QTimer::timeout, this,
            [this] { FollowGrace(grace_.Expired(platform_.ApplicationActive())); });
}

void TForm1::OnApplicationActiveChanged(bool active) { FollowGrace(grace_.Changed(active)); }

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

void TForm1::Aktivace() { ShowBreak(session_.Return()); }
