// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules behind the page "Rozvrh" of the settings window: its fields' limits, the timer's
// drop-in and the texts about the next break.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/user_files.h"
#include "core/settings/settings_window_form.h"

namespace odp {

extern const FieldRule kIntervalField;       // 10 to 240 minutes
extern const FieldRule kWaitField;           // 1 to 240 minutes; none is the unticked box
extern const FieldRule kWarningField;        // 0:10 to 10:00; none is the unticked box
extern const FieldRule kPostponeField;       // 1 to 60 minutes
extern const CountRule kPostponeCountField;  // 0 to 10 postpones
inline constexpr int kDefaultIntervalMinutes = 50;

// The timer's drop-in: named to sort after the "override.conf" of a manual edit.
inline constexpr std::string_view kTimerUnit = "odpocnik.timer";
inline constexpr std::string_view kBreakService = "odpocnik.service";
inline constexpr std::string_view kTimerDropInName = "rozvrh.conf";
// <config>/systemd/user/odpocnik.timer.d; empty without a usable home.
std::string TimerDropInDir(const UserEnvironment& env);
// The description with the interval, then one empty OnActiveSec=, which clears every trigger
// the unit and the drop-ins before this one gave, and the interval. It counts from the
// timer's start, and the service starts the timer again when a break ends; nothing counts
// from a break before the save, so a save never brings one at once.
std::string TimerDropInText(int minutes);
// The interval the timer counts, as the manager reads the unit (its own OnActiveSec=50min)
// and then the drop-ins' texts in file name order: an empty assignment to any trigger clears
// them all, several make several triggers and the earliest comes first. Nothing when what is
// left is not that one interval in whole minutes (no trigger, another one beside it, or a
// value read here as none), so that a save writes the drop-in anew.
std::optional<int> IntervalFromDropIns(const std::vector<std::string>& texts);
// Reads the drop-in folder as IntervalFromDropIns does.
std::optional<int> CurrentIntervalMinutes(const std::string& drop_in_dir);
// Writes the drop-in atomically, creating its folders. SetupError in Czech on failure.
void WriteTimerDropIn(const std::string& drop_in_dir, int minutes);

// When the timer elapses next, in microseconds of the real-time clock, from its two
// properties (0 or all ones: not set) and the clocks now. Nothing when neither is set.
std::optional<int64_t> NextElapseRealtimeUs(uint64_t realtime_us, uint64_t monotonic_us,
                                            int64_t now_realtime_us, int64_t now_monotonic_us);
// "Příští přestávka: dnes v 14:35"; "zítra v", or "5. 1. v" further ahead.
std::string NextBreakText(int days_from_today, int day, int month, int hour, int minute);
// Where no user service manager answers. `saved`: after the settings were saved.
std::string NoServiceManagerText(bool saved);

}  // namespace odp
