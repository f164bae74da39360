// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the schedule window asks of the user's service manager when it saves, and the line it
// shows for what the manager says of the timer and its service.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odp {

enum class TimerStep { Stop, Enable, Disable, Reload, Start };

// Whether a save writes the drop-in: the typed interval is not the one the timer counts, or
// the drop-ins give the timer none.
bool DropInNeeded(std::optional<int> current_minutes, int minutes);

// The steps, in order, that leave the timer as saved: on or off, with a new drop-in or not.
// A running timer is stopped before the reload of a new interval and started after it, so the
// interval counts from the save and never from the timer's earlier start. Enabling and
// disabling are followed by a reload, as systemctl does, so the session's target sees them.
std::vector<TimerStep> TimerSteps(bool enabled, bool active, bool want_on, bool new_drop_in);

// What the manager says.
struct TimerFacts {
    bool enabled = false;     // the unit file: started with the session
    bool active = false;      // the timer counts, or its break runs
    bool break_open = false;  // the service is active: a break is on the screen
};
// The window's line for them; `next_break` is NextBreakText's, empty when the timer gives no
// next elapse.
std::string TimerStateText(const TimerFacts& facts, const std::string& next_break);

inline constexpr std::string_view kScheduleOffText = "Rozvrh je vypnutý";
inline constexpr std::string_view kBreakOpenText =
    "Rozvrh je zapnutý, právě probíhá přestávka. Další přijde interval po jejím konci.";
inline constexpr std::string_view kTimerNotRunningText = "Rozvrh je zapnutý, časovač zatím neběží.";
inline constexpr std::string_view kNoNextBreakText =
    "Rozvrh je zapnutý, ale časovač nemá určenou příští přestávku.";
inline constexpr std::string_view kAskingText = "Zjišťuji stav rozvrhu…";
inline constexpr std::string_view kStateUnknownText = "Nelze zjistit, zda je rozvrh zapnutý.";
inline constexpr std::string_view kSavedText = "Nastavení je uložené.";

}  // namespace odp
