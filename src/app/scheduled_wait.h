// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scheduled start's wait: it looks at the session at once, then at each change a source
// announces and every few seconds, until the decision is to start the break or to end. A
// warning runs its time and a postpone its minutes on a timer of their own.
#include <cstdint>
#include <functional>

#include "app/app_layer.h"
#include "core/schedule/scheduled_start.h"
#include "platform/break_warning.h"
#include "platform/session_source.h"

struct ScheduledWait {
    std::function<bool()> break_window_open;
    std::function<int64_t()> elapsed_ms;  // since the start
    int look_interval_ms = 2000;          // between two looks while nothing announces
    // Each step taken, with the facts it was taken on (the program logs them).
    std::function<void(odp::ScheduledStep, const odp::SessionFacts&)> on_step;
    // Shows the warning before the break and brings the user's answers; none: a warning is
    // only waited out.
    BreakWarning* warning = nullptr;
    // Each postpone the user chose, once it is taken (the program counts it in the diary).
    std::function<void()> on_postpone;
};

// True: the break starts now. False: it is not to come (away, or already open).
bool WaitForScheduledStart(SessionSource& source, const odp::ScheduleSettings& settings,
                           const ScheduledWait& wait);
