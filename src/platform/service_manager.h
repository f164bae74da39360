// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's service manager as the schedule window needs it: the timer's state and its
// break service's, a few steps run one after the other, and word when either unit changes.
// Every call answers later through a signal, so the window never waits for the manager.
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "core/schedule/timer_control.h"

struct TimerState {
    bool enabled = false;               // started with the session
    bool active = false;                // counting now, or its break running
    bool break_open = false;            // the break service is active
    std::optional<qint64> next_elapse;  // microseconds of the real-time clock
};

class ServiceManager : public QObject {
    Q_OBJECT
public:
    using Step = odp::TimerStep;

    using QObject::QObject;
    // Answers with timerRead or failed.
    virtual void ReadTimer() = 0;
    // Runs the steps in order, each after the previous one answered; the first error ends
    // them. Answers with stepsDone or failed.
    virtual void Run(const QList<Step>& steps) = 0;

signals:
    void timerRead(const TimerState& state);
    void stepsDone();
    // `no_manager`: nothing answers on the bus; otherwise `message` is the manager's text.
    void failed(bool no_manager, const QString& message);
    // The timer's or the service's properties changed after a read found them; whatever
    // changed them, the window reads them again.
    void timerChanged();
};
