// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A day line of the statistics log: "ddmmyy hhmm " (the date it was opened and the start
// of the run that opened it), then one activity digit per counted run. A shorter line, the
// empty first line among them, is no day line and every reader passes over it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odp {

inline constexpr std::size_t kDateKeyLength = 6;     // "ddmmyy"
inline constexpr std::size_t kDayHeaderLength = 12;  // "ddmmyy hhmm "

inline bool IsDayLine(std::string_view line) { return line.size() > kDayHeaderLength; }

// The activity digits of a day line, in the order they were recorded.
inline std::string_view DayDigits(std::string_view day_line) {
    return day_line.substr(kDayHeaderLength);
}

// "ddmmyy hhmm ": what opens a day line.
std::string DayHeader(std::string_view date_key, std::string_view start_time);

struct DayLine {
    std::string date;        // "dd.mm.20yy"
    int weekday = 0;         // 1 = Monday to 7 = Sunday
    int32_t day_number = 0;  // days since 1 January 1970, for counting weeks and months
    std::string_view start;  // "hhmm" as written, not checked
    std::string_view digits;
};

// The day a "ddmmyy" key names, a year 20yy; nothing unless it is six digits that name a day
// of the calendar. The other files of the diary date their lines with the same key.
std::optional<std::chrono::sys_days> DateOfKey(std::string_view date_key);
// Days since 1 January 1970, as DayLine::day_number counts them.
inline int32_t DayNumber(std::chrono::sys_days date) {
    return static_cast<int32_t>(date.time_since_epoch().count());
}

// A day line whose "ddmmyy" names a day of the 21st century's calendar; nothing otherwise.
std::optional<DayLine> ParseDayLine(std::string_view day_line);

// Whether `hhmm` is four digits, as every exit writes a start; a damaged or hand-written
// line may hold anything there.
bool IsFourDigits(std::string_view hhmm);

}  // namespace odp
