// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/day_line.h"

#include <chrono>

namespace odp {

std::string DayHeader(std::string_view date_key, std::string_view start_time) {
    std::string header;
    header.reserve(kDayHeaderLength);
    header.append(date_key).append(" ").append(start_time).append(" ");
    return header;
}

std::optional<DayLine> ParseDayLine(std::string_view day_line) {
    if (!IsDayLine(day_line)) return std::nullopt;
    for (std::size_t i = 0; i < kDateKeyLength; ++i) {
        if (day_line[i] < '0' || day_line[i] > '9') return std::nullopt;
    }
    auto two = [&](std::size_t at) { return (day_line[at] - '0') * 10 + (day_line[at + 1] - '0'); };
    const std::chrono::year_month_day ymd{std::chrono::year{2000 + two(4)},
                                          std::chrono::month(static_cast<unsigned>(two(2))),
                                          std::chrono::day(static_cast<unsigned>(two(0)))};
    if (!ymd.ok()) return std::nullopt;
    DayLine day;
    day.date.reserve(10);
    day.date.append(day_line.substr(0, 2)).append(".").append(day_line.substr(2, 2)).append(".20");
    day.date.append(day_line.substr(4, 2));
    const std::chrono::sys_days date{ymd};
    day.weekday = static_cast<int>(std::chrono::weekday{date}.iso_encoding());
    day.day_number = static_cast<int32_t>(date.time_since_epoch().count());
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
