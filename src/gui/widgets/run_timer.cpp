// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/run_timer.h"

// Passes on each tick of one private repeating QTimer; QTimer::start would restart an interval
// already under way, hence the check in SwitchOn.
RunTimer::RunTimer(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RunTimer::timeout);
}

void RunTimer::SwitchOn() {
    if (timer_.isActive()) return;
#ifdef ODP_TEST_HOOKS
    ++starts_;
#endif
    timer_.start();
}

void RunTimer::SwitchOff() { timer_.stop(); }
