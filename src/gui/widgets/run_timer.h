// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-second timers of the two countdowns.
#include <QObject>
#include <QTimer>

#include "gui/window_layer.h"

// Switching it on while it runs leaves it alone, so a return to the window or a second
// departure does not move the next tick. It never fires early (a coarse timer may come up to
// 5 % early), so a break never ends sooner than its length in seconds. In a build with tests
// every real start is counted, which lets a test see a restart that a running timer would hide.
class RunTimer : public QObject {
    Q_OBJECT
public:
    explicit RunTimer(QObject* parent = nullptr);

    void SwitchOn();  // starts it unless it runs
    void SwitchOff();
    bool isActive() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    Qt::TimerType timerType() const { return timer_.timerType(); }
#ifdef ODP_TEST_HOOKS
    int starts() const { return starts_; }
#endif

signals:
    void timeout();

private:
    QTimer timer_;
#ifdef ODP_TEST_HOOKS
    int starts_ = 0;
#endif
};
