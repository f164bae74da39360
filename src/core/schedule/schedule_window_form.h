// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules behind the window that sets breaks on a schedule: the typed fields and their
// limits, the timer's drop-in, the texts about the next break, and saving the settings
// file so that only the values changed differ from what the user had.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_io.h"
#include "core/files/user_files.h"

namespace odp {

// What the window shows of the settings file: the keys of a scheduled start, read as it
// reads them.
struct ScheduleFileValues {
    bool NaturalBreak = true;             // [Rozvrh] prirozena_prestavka
    int32_t LongestFullScreenWait = 900;  // [Rozvrh] nejdelsi_cekani, seconds; 0: never
    bool WaitDuringCall = true;           // [Rozvrh] cekat_pri_hovoru
    int32_t BreakLength = 120;            // [Limity] prestavka, seconds
    int32_t Warning = 60;                 // [Rozvrh] upozorneni, seconds; 0: no warning
    int32_t PostponeMinutes = 5;          // [Rozvrh] odlozeni, minutes one postpone moves
    int32_t MostPostpones = 2;            // [Rozvrh] max_odlozeni, per break; 0: none offered
};
// SetupError for a file that is there but cannot be read. A warning, a postpone or a count
// outside its limits (0 or 10 to 600 seconds, 1 to 60 minutes, 0 to 10) is read as the
// default.
ScheduleFileValues LoadScheduleFileValues(const std::string& settings_path);

// A field typed as minutes ("50") or minutes and seconds ("2:30").
struct FieldRule {
    int32_t min_seconds;
    int32_t max_seconds;
    bool whole_minutes;      // seconds are not allowed
    bool shown_in_minutes;   // whole minutes are shown without ":00"
    std::string_view error;  // the Czech sentence for a text outside the rule
};
extern const FieldRule kIntervalField;  // 10 to 240 minutes
extern const FieldRule kBreakField;     // 0:10 to 60:00
extern const FieldRule kWaitField;      // 1 to 240 minutes; none is the unticked box
extern const FieldRule kWarningField;   // 0:10 to 10:00; none is the unticked box
extern const FieldRule kPostponeField;  // 1 to 60 minutes
inline constexpr int kDefaultIntervalMinutes = 50;

// Seconds for a text the rule accepts: digits, with ":" and two digits of seconds where
// seconds are allowed; spaces around are ignored.
std::optional<int32_t> ReadField(const FieldRule& rule, std::string_view text);
// The text a field shows for `seconds`: "2:00", or "15" for whole minutes where the field
// is in minutes.
std::string FieldText(const FieldRule& rule, int32_t seconds);

// A field typed as a whole number of times.
struct CountRule {
    int32_t min;
    int32_t max;
    std::string_view error;
};
extern const CountRule kPostponeCountField;  // 0 to 10 postpones
// The number for a text of digits within the rule; spaces around are ignored.
std::optional<int32_t> ReadCount(const CountRule& rule, std::string_view text);

// One value to put into the settings file.
struct SettingsEdit {
    std::string section, key, value;
};
// The edits that turn `before` into `after`; a value that did not change is not written, so a
// hand-written "0x3C" or a key the user left out stays as it was.
std::vector<SettingsEdit> EditsBetween(const ScheduleFileValues& before,
                                       const ScheduleFileValues& after);
// Applies the edits to the settings file and replaces it atomically (keeping its mode, owner,
// line ends and every other line). A missing file is first made as a start makes it, naming
// `new_data_dir`. SetupError with a Czech sentence when it cannot be done; the file is then
// as it was.
void SaveSettingsEdits(const std::string& settings_path, const std::vector<SettingsEdit>& edits,
                       const std::string& new_data_dir, WriteOps& ops = DefaultWriteOps());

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
