// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warning before a scheduled break, and the user's answers to it. The scheduled start
// shows it and closes it; where it is shown (a notification, a window) is not its concern.
#include <QObject>

class BreakWarning : public QObject {
    Q_OBJECT

public:
    struct Offer {
        int seconds_left = 0;
        int postpone_minutes = 0;
        int postpones_left = 0;  // 0: only the break at once is offered
    };

    using QObject::QObject;

    // Shows the warning; called again at each look while it lasts, with the time now left.
    virtual void Show(const Offer& offer) = 0;
    // The warning is over (the break opens, it is postponed, the start ends). Showing it
    // again after this is a warning of its own.
    virtual void Close() = 0;

signals:
    void PostponeChosen();
    void BreakNowChosen();
};
