// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schedule/timer_control.h"

namespace odp {

// Works out what a save of the schedule requires and what the window says about the timer. The
// functions keep no state and call nothing outside: the facts come in as arguments, and the answer
// goes back as a list of steps or a line of text.
bool DropInNeeded(std::optional<int> current_minutes, int minutes) {
    return !current_minutes || *current_minutes != minutes;
}

std::vector<TimerStep> TimerSteps(bool enabled, bool active, bool want_on, bool new_drop_in) {
    std::vector<TimerStep> steps;
    if (want_on) {
        if (active && new_drop_in) steps.push_back(TimerStep::Stop);
        if (!enabled) steps.push_back(TimerStep::Enable);
        // Enabled, active and a new interval give Stop, Reload, Start; if everything is already as
        // wanted, the list stays empty.
        if (new_drop_in || !enabled) steps.push_back(TimerStep::Reload);
        if (!active || new_drop_in) steps.push_back(TimerStep::Start);
    } else {
        if (active) steps.push_back(TimerStep::Stop);
        if (enabled) steps.push_back(TimerStep::Disable);
        if (new_drop_in || enabled) steps.push_back(TimerStep::Reload);
    }
    return steps;
}

std::string TimerStateText(const TimerFacts& facts, const std::string& next_break) {
    // Off needs both facts false: a disabled timer that still counts falls through to the lines
    // below.
    if (!facts.enabled && !facts.active) return std::string(kScheduleOffText);
    if (facts.break_open) return std::string(kBreakOpenText);
    if (!facts.active) return std::string(kTimerNotRunningText);
    if (next_break.empty()) return std::string(kNoNextBreakText);
    return next_break;
}

}  // namespace odp
