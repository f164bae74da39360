// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/day_line.h"

namespace odp {

// Writes the fixed header of a day line and takes whole day lines apart again. ParseDayLine turns
// away lines without a digit after the header, then relies on DateOfKey to decide whether the key
// names a real day. The start is passed on as found, so a reader that needs a time asks
// IsFourDigits first.
std::string DayHeader(std::string_view date_key, std::string_view start_time) {
    std::string header;
    header.reserve(kDayHeaderLength);
    header.append(date_key).append(" ").append(start_time).append(" ");
    return header;
}

std::optional<std::chrono::sys_days> DateOfKey(std::string_view date_key) {
    if (date_key.size() != kDateKeyLength) return std::nullopt;
    for (char c : date_key) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    auto two = [&](std::size_t at) { return (date_key[at] - '0') * 10 + (date_key[at + 1] - '0'); };
    const std::chrono::year_month_day ymd{std::chrono::year{2000 + two(4)},
                                          std::chrono::month(static_cast<unsigned>(two(2))),
                                          std::chrono::day(static_cast<unsigned>(two(0)))};
    // Must come before the conversion to days, which would carry 31 February 2007 over to 3 March
    // instead of refusing it.
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days{ymd};
}

std::optional<DayLine> ParseDayLine(std::string_view day_line) {
    if (!IsDayLine(day_line)) return std::nullopt;
    const auto date = DateOfKey(day_line.substr(0, kDateKeyLength));
    if (!date) return std::nullopt;
    DayLine day;
    day.date.reserve(10);
    day.date.append(day_line.substr(0, 2)).append(".").append(day_line.substr(2, 2)).append(".20");
    day.date.append(day_line.substr(4, 2));
    day.weekday = static_cast<int>(std::chrono::weekday{*date}.iso_encoding());
    day.day_number = DayNumber(*date);
    // The start and the digits are views into `day_line`, so the log's bytes must outlive the
    // result; the date is a copy.
    day.start = day_line.substr(kDateKeyLength + 1, 4);
    day.digits = DayDigits(day_line);
    return day;
}

bool IsFourDigits(std::string_view hhmm) {
    if (hhmm.size() != 4) return false;
    for (char c : hhmm) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace odp
