// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart page of the report: hours of running as bars stacked by activity code, for the
// last days of the diary or for its weeks or months, and each code's share of all hours.
// Built from the day lines the texts are built from; texts are UTF-8.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/diary/day_line.h"
#include "core/files/settings.h"

namespace odp {

class ReportLocale;

inline constexpr int kChartCodes = 9;  // '0' (Alt+F4) and the eight activities
inline constexpr int kChartDays = 30;  // day lines in the days view

enum class ChartPeriod { kDays, kWeeks, kMonths };

struct ChartBar {
    std::string label;  // under the bar: "14.12.", "10.12.07" (the week's Monday), "12/07"
    std::string title;  // in the tooltip: "pá 14.12.2007", "10.12.–16.12.2007", "12/2007"
    std::array<uint32_t, kChartCodes> per_code{};
    uint32_t hours = 0;      // every digit, those outside the codes too
    uint32_t day_lines = 0;  // 0 for a week or month without use
};

struct ChartModel {
    ChartPeriod period = ChartPeriod::kDays;
    std::vector<ChartBar> bars;  // oldest first
    // The hour axis runs from 0 to `axis_top` in steps of `axis_step`; `axis_top` is a
    // whole number of steps and no bar is taller.
    uint32_t axis_top = 0;
    uint32_t axis_step = 1;
    // Over the whole diary, whatever the period.
    std::array<uint32_t, kChartCodes> total_per_code{};
    uint32_t total_hours = 0;
};

// What the chart keeps of a day line: a window may hold a hundred years of them and build
// the weeks and the months only when they are asked for.
struct ChartDay {
    int32_t day_number = 0;
    int weekday = 0;
    std::array<uint32_t, kChartCodes> per_code{};
    uint32_t hours = 0;
};
std::vector<ChartDay> ChartDays(const std::vector<DayLine>& days);

// Days: the last `kChartDays` day lines in file order, one bar each. Weeks (Monday to
// Sunday) and months: every one from the earliest day line's to the latest's, those
// without use included, so that the bars keep the calendar's spacing.
ChartModel BuildChart(const std::vector<ChartDay>& days, ChartPeriod period,
                      const ReportLocale& locale);
ChartModel BuildChart(const std::vector<DayLine>& days, ChartPeriod period,
                      const ReportLocale& locale);

// The axis for a tallest bar: at most six steps of 1, 2, 4 or 5 times a power of ten, and
// never less than four hours, so that short days do not fill the chart.
void FitAxis(uint32_t tallest, uint32_t& top, uint32_t& step);

// Colours that stay apart for the common colour-vision deficiencies; code 0 is black and
// drawn hatched as well, so that it stands out.
Rgb ChartColour(int code);

// The share of `hours` in `total`, in per cent to one decimal, "12,5 %"; "0 %" for none.
std::string FormatShare(uint32_t hours, uint32_t total, std::string_view decimal_separator);

// The tooltip of a bar: its title, its hours, then one line per code it holds.
std::string BarSummary(const ChartBar& bar);

}  // namespace odp
