// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/chart.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/diary/activities.h"
#include "core/diary/report.h"

namespace odp {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Reduces day lines to counts per activity code and groups them into chart bars by day, week or
// month. Parsed lines go through ChartDays first, so both forms of BuildChart follow one path:
// bars for the period, then totals, then the axis, which needs the tallest bar. Weeks and months
// share PeriodBars, which takes a numbering function and a naming function; the two must agree on
// what a period number means.
year_month_day DateOf(int32_t day_number) {
    return year_month_day{sys_days{std::chrono::days{day_number}}};
}

// "dd.mm." followed by the year in `year_digits` digits (0, 2 or 4).
std::string DateText(int32_t day_number, int year_digits) {
    const year_month_day ymd = DateOf(day_number);
    char text[16];
    const int year = static_cast<int>(ymd.year());
    if (year_digits == 0) {
        std::snprintf(text, sizeof text, "%02u.%02u.", unsigned(ymd.day()), unsigned(ymd.month()));
    } else {
        // The field width comes from `year_digits`, and the zero flag keeps leading zeros: 2007
        // gives "07" for two digits and "2007" for four.
        std::snprintf(text, sizeof text, "%02u.%02u.%0*d", unsigned(ymd.day()),
                      unsigned(ymd.month()), year_digits, year_digits == 2 ? year % 100 : year);
    }
    return text;
}

// Months counted from January 1970, so that neighbours differ by one.
int32_t MonthNumber(int32_t day_number) {
    const year_month_day ymd = DateOf(day_number);
    return (static_cast<int>(ymd.year()) - 1970) * 12 + static_cast<int>(unsigned(ymd.month())) - 1;
}

// Weeks start on Monday; 1 January 1970 was a Thursday. Diary days are all after it.
int32_t WeekNumber(int32_t day_number) { return (day_number + 3) / 7; }

void Count(ChartBar& bar, const ChartDay& day) {
    ++bar.day_lines;
    for (std::size_t code = 0; code < day.per_code.size(); ++code) {
        bar.per_code[code] += day.per_code[code];
    }
    bar.hours += day.hours;
}

std::vector<ChartBar> DayBars(const std::vector<ChartDay>& days, const ReportLocale& locale) {
    std::vector<ChartBar> bars;
    // The comparison keeps the unsigned subtraction from wrapping: 45 day lines start at index 15,
    // while 30 or fewer start at 0.
    const std::size_t first = days.size() > kChartDays ? days.size() - kChartDays : 0;
    for (std::size_t i = first; i < days.size(); ++i) {
        ChartBar bar;
        bar.label = DateText(days[i].day_number, 0);
        bar.title = locale.ShortDayName(days[i].weekday) + " " + DateText(days[i].day_number, 4);
        Count(bar, days[i]);
        bars.push_back(std::move(bar));
    }
    return bars;
}

// One bar per calendar period from the earliest day line's to the latest's.
template <class PeriodOf, class Name>
std::vector<ChartBar> PeriodBars(const std::vector<ChartDay>& days, PeriodOf period_of, Name name) {
    // An empty range has no earliest or latest element, and the iterators used below could not be
    // dereferenced.
    if (days.empty()) return {};
    // The lines are kept in file order, which need not be date order, so both ends are searched
    // for instead of being taken from the front and the back.
    const auto [earliest, latest] = std::minmax_element(
        days.begin(), days.end(),
        [](const ChartDay& a, const ChartDay& b) { return a.day_number < b.day_number; });
    const int32_t first = period_of(earliest->day_number);
    // Both end periods count, hence the + 1: months 455 to 457 give three bars. Each bar is named
    // before the counting, so a period without day lines still has its label.
    std::vector<ChartBar> bars(static_cast<std::size_t>(period_of(latest->day_number) - first + 1));
    for (std::size_t i = 0; i < bars.size(); ++i) name(bars[i], first + static_cast<int32_t>(i));
    for (const ChartDay& day : days) {
        Count(bars[static_cast<std::size_t>(period_of(day.day_number) - first)], day);
    }
    return bars;
}

void NameWeek(ChartBar& bar, int32_t week) {
    // The inverse of WeekNumber: Monday 5 January 1970 is day 4, its week is (4 + 3) / 7 = 1, and
    // 1 * 7 - 3 leads back to day 4.
    const int32_t monday = week * 7 - 3;
    bar.label = DateText(monday, 2);
    bar.title = DateText(monday, 4) + " – " + DateText(monday + 6, 4);
}

void NameMonth(ChartBar& bar, int32_t month) {
    char text[16];
    // Undoes MonthNumber: December 2007 is 37 * 12 + 11 = 455, and 455 / 12 = 37 gives the year
    // 2007, while 455 % 12 + 1 gives month 12.
    const int year = 1970 + month / 12;
    std::snprintf(text, sizeof text, "%02d/%02d", month % 12 + 1, year % 100);
    bar.label = text;
    std::snprintf(text, sizeof text, "%02d/%04d", month % 12 + 1, year);
    bar.title = text;
}

}  // namespace

std::vector<ChartDay> ChartDays(const std::vector<DayLine>& days) {
    std::vector<ChartDay> kept;
    kept.reserve(days.size());
    for (const DayLine& day : days) {
        ChartDay& counts = kept.emplace_back();
        counts.day_number = day.day_number;
        counts.weekday = day.weekday;
        for (char c : day.digits) {
            const int code = ActivityCodeNumber(c);
            if (code >= 0) ++counts.per_code[static_cast<std::size_t>(code)];
        }
        // Counts every character after the header, also those that gave no code above, so the
        // hours may be more than the sum of `per_code`.
        counts.hours = static_cast<uint32_t>(day.digits.size());
    }
    return kept;
}

ChartModel BuildChart(const std::vector<DayLine>& days, ChartPeriod period,
                      const ReportLocale& locale) {
    return BuildChart(ChartDays(days), period, locale);
}

ChartModel BuildChart(const std::vector<ChartDay>& days, ChartPeriod period,
                      const ReportLocale& locale) {
    ChartModel model;
    model.period = period;
    switch (period) {
        case ChartPeriod::kDays:
            model.bars = DayBars(days, locale);
            break;
        case ChartPeriod::kWeeks:
            model.bars = PeriodBars(days, WeekNumber, NameWeek);
            break;
        case ChartPeriod::kMonths:
            model.bars = PeriodBars(days, MonthNumber, NameMonth);
            break;
    }
    // Summed from the days and not from the bars, because the days view has bars for the last 30
    // lines only while the totals cover the whole diary.
    for (const ChartDay& day : days) {
        for (std::size_t code = 0; code < day.per_code.size(); ++code) {
            model.total_per_code[code] += day.per_code[code];
        }
        model.total_hours += day.hours;
    }
    uint32_t tallest = 0;
    for (const ChartBar& bar : model.bars) tallest = std::max(tallest, bar.hours);
    FitAxis(tallest, model.axis_top, model.axis_step);
    return model;
}

void FitAxis(uint32_t tallest, uint32_t& top, uint32_t& step) {
    constexpr uint32_t kMaxSteps = 6, kLeastTop = 4;
    // A chart without bars comes here with 0 and gets the axis of a four-hour one: four steps of
    // 1.
    tallest = std::max(tallest, kLeastTop);
    // Step sizes are tried in rising order (1, 2, 4, 5, 10, 20 and so on), so the first that needs
    // at most six steps is the finest that fits. For 31 hours a step of 5 needs 7 steps and is
    // passed over; 10 needs 4, which makes the top 40. The loop ends at the latest when one step
    // covers the tallest bar.
    for (uint64_t power = 1;; power *= 10) {
        for (uint64_t factor : {1, 2, 4, 5}) {
            const uint64_t candidate = factor * power;
            const uint64_t steps = (tallest + candidate - 1) / candidate;
            if (steps <= kMaxSteps) {
                step = static_cast<uint32_t>(candidate);
                top = static_cast<uint32_t>(steps * candidate);
                return;
            }
        }
    }
}

Rgb ChartColour(int code) {
    // Okabe and Ito's palette, with its black for code 0 and a neutral grey for the
    // miscellaneous activity.
    static constexpr std::array<Rgb, kChartCodes> kColours{{
        {0, 0, 0},        // Alt+F4!
        {86, 180, 233},   // Komunikace: sky blue
        {230, 159, 0},    // Moje: orange
        {0, 114, 178},    // Práce s PC: blue
        {0, 158, 115},    // Programování: bluish green
        {153, 153, 153},  // Různé: grey
        {240, 228, 66},   // Škola: yellow
        {204, 121, 167},  // Web: reddish purple
        {213, 94, 0},     // Zábava: vermillion
    }};
    // A code outside 0 to 8 throws std::out_of_range; a negative one becomes a huge index in the
    // cast and ends the same way.
    return kColours.at(static_cast<std::size_t>(code));
}

std::string FormatShare(uint32_t hours, uint32_t total, std::string_view decimal_separator) {
    // Also keeps a zero total out of the division below.
    if (total == 0 || hours == 0) return "0 %";
    // Tenths of a per cent, half up, in exact integer arithmetic.
    const uint64_t tenths = (uint64_t{hours} * 2000 + total) / (uint64_t{total} * 2);
    // For 1 hour of 8 the tenths are 2008 / 16 = 125, shown as 12, the separator and 5; for 1 of 4
    // they are 250, shown as "25 %" because a zero decimal is left out.
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += decimal_separator;
        text += static_cast<char>('0' + tenths % 10);
    }
    return text + " %";
}

std::string BarSummary(const ChartBar& bar) {
    std::string text = bar.title;
    text.append("\nCelkem: ").append(std::to_string(bar.hours)).append(" h");
    uint32_t named = 0;
    for (int code = 0; code < kChartCodes; ++code) {
        const uint32_t hours = bar.per_code[static_cast<std::size_t>(code)];
        if (hours == 0) continue;
        named += hours;
        text.append("\n").append(ReportActivityName(static_cast<char>('0' + code)));
        text.append(": ").append(std::to_string(hours)).append(" h");
    }
    // The rest are digits outside '0' to '8': with 10 hours of which 8 have a code, the last line
    // tells 2 h.
    if (bar.hours > named) {
        text.append("\nBez činnosti: ").append(std::to_string(bar.hours - named)).append(" h");
    }
    return text;
}

}  // namespace odp
