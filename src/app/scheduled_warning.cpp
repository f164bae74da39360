// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scheduled_warning.h"

#include "gui/warning_window/warning_window.h"
#include "session/notification_warning.h"

// Shows the warning as a desktop notification until that reports itself unavailable, and from then
// on in the program's own window, made only at that point. Answers from either are passed on as
// this object's own signals, so the caller connects once. The last offer and the time since it was
// shown are kept, so the change can happen in the middle of a warning.
DesktopBreakWarning::DesktopBreakWarning(const QDBusConnection& bus)
    : notification_(std::make_unique<NotificationWarning>(bus)) {
    connect(notification_.get(), &BreakWarning::PostponeChosen, this,
            &BreakWarning::PostponeChosen);
    connect(notification_.get(), &BreakWarning::BreakNowChosen, this,
            &BreakWarning::BreakNowChosen);
    connect(notification_.get(), &NotificationWarning::Unavailable, this,
            &DesktopBreakWarning::UseTheWindow);
}

// Defined here because the header only declares the two classes, and unique_ptr needs them
// complete to delete them.
DesktopBreakWarning::~DesktopBreakWarning() = default;

void DesktopBreakWarning::Show(const Offer& offer) {
    // Stored before anything is shown, so UseTheWindow finds the offer even if the notification
    // fails during the call.
    showing_ = offer;
    since_shown_.start();
    if (window_) {
        window_->Show(offer);
    } else {
        notification_->Show(offer);
    }
}

void DesktopBreakWarning::Close() {
    // Cleared so that a failure reported after this opens no window.
    showing_.reset();
    notification_->Close();
    if (window_) window_->Close();
}

void DesktopBreakWarning::UseTheWindow() {
    if (!window_) {
        window_ = std::make_unique<WarningWindow>();
        // Connected only when the window is made; connecting again would pass each answer on
        // twice.
        connect(window_.get(), &BreakWarning::PostponeChosen, this, &BreakWarning::PostponeChosen);
        connect(window_.get(), &BreakWarning::BreakNowChosen, this, &BreakWarning::BreakNowChosen);
    }
    if (!showing_) return;  // the warning was over before the server's answer came
    Offer offer = *showing_;
    const auto asked_ms = static_cast<int>(since_shown_.elapsed());
    // The time spent waiting for the answer is taken off: 30 seconds offered and 2500 ms gone
    // leave 28, and never less than 0. The stored offer is left as it was, so nothing is taken off
    // twice.
    offer.seconds_left = std::max(0, offer.seconds_left - asked_ms / 1000);
    window_->Show(offer);
}
