// SPDX-License-Identifier: GPL-3.0-or-later
// The chart page's model: bars per day, week or month, the axis and the shares.
#include "core/diary/chart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "core/diary/report.h"
#include "czech_report_locale.h"

namespace {

using Codes = std::array<uint32_t, odp::kChartCodes>;

// One day line a day from 1 January 2000 to 31 December 2099, the digits of day i being
// "12345678" cut to 1 + i % 8 digits.
std::string HundredYears() {
    std::string log;
    auto date = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
    const auto end = std::chrono::sys_days{std::chrono::year{2100} / 1 / 1};
    char header[16];
    // The range holds 36525 days. Eight days in a row add 1 + 2 + ... + 8 = 36 hours, so 4565 full
    // rounds give 164340 and the last five days 15 more: the 164355 expected as the total below.
    for (int i = 0; date < end; ++i, date += std::chrono::days{1}) {
        const std::chrono::year_month_day ymd{date};
        // The header takes 12 characters and the closing NUL, which fits the 16 bytes. The year is
        // cut to two digits, so 2000 is written as 00.
        std::snprintf(header, sizeof header, "%02u%02u%02d 0800 ", unsigned(ymd.day()),
                      unsigned(ymd.month()), int(ymd.year()) % 100);
        // The line break goes before the line, not after it, so the log starts with "\r\n" and its
        // last line has no end.
        log.append("\r\n").append(header).append(std::string("12345678").substr(0, 1 + i % 8));
    }
    return log;
}

struct ChartCase {
    const char* name;
    std::string log;
    odp::ChartPeriod period;
    // The number of bars the model must hold, which can be fewer than the periods in the log: by
    // days, the hundred years leave 30.
    std::size_t bars;
    // The first and the last bar: label, title, hours per code, hours in all.
    std::string first_label, first_title;
    // Indexed by activity code; entries left out of the initialiser are zero, so Codes{3} means
    // three hours of code 0 and nothing else.
    Codes first_codes;
    std::string last_label, last_title;
    Codes last_codes;
    // Given apart from the codes because it can exceed their sum: the digits "x6" make two hours,
    // of which only the 6 is counted under a code.
    uint32_t last_hours;
    uint32_t axis_top, axis_step;
    // Hours of the whole log, not of the bars shown: the 30 bars of the hundred years by days
    // still come with 164355.
    uint32_t total_hours;
};

odp::ChartModel Build(const std::string& log, odp::ChartPeriod period) {
    // A log that is refused is reported here, and the chart is then built from no days at all, so
    // the helper still returns a model instead of reading an empty optional.
    const auto days = odp::ReadDayLines(log);
    EXPECT_TRUE(days.has_value());
    return odp::BuildChart(days.value_or(std::vector<odp::DayLine>{}), period,
                           odp::testing::CzechReportLocale());
}

TEST(Chart, BarsAxisAndTotalsFromATableOfLogs) {
    using P = odp::ChartPeriod;
    const std::string hundred = HundredYears();
    const ChartCase cases[] = {
        {"empty log", "", P::kDays, 0, "", "", {}, "", "", {}, 0, 4, 1, 0},
        {"empty log by months", "\r\n", P::kMonths, 0, "", "", {}, "", "", {}, 0, 4, 1, 0},
        {"one day", "\r\n131207 0815 315", P::kDays, 1, "13.12.", "čt 13.12.2007",
         Codes{0, 1, 0, 1, 0, 1}, "13.12.", "čt 13.12.2007", Codes{0, 1, 0, 1, 0, 1}, 3, 4, 1, 3},
        {"only Alt+F4, by days", "\r\n131207 0815 000\r\n141207 0905 0", P::kDays, 2, "13.12.",
         "čt 13.12.2007", Codes{3}, "14.12.", "pá 14.12.2007", Codes{1}, 1, 4, 1, 4},
        // 10 December 2007 was a Monday; the week of the 14th has both lines.
        {"only Alt+F4, by weeks", "\r\n131207 0815 000\r\n141207 0905 0", P::kWeeks, 1, "10.12.07",
         "10.12.2007 – 16.12.2007", Codes{4}, "10.12.07", "10.12.2007 – 16.12.2007", Codes{4}, 4, 4,
         1, 4},
        // 40 digits on one day: the axis grows to hold the whole bar.
        {"a day longer than the scale", "\r\n131207 0815 1\r\n141207 0905 " + std::string(40, '8'),
         P::kDays, 2, "13.12.", "čt 13.12.2007", Codes{0, 1}, "14.12.", "pá 14.12.2007",
         Codes{0, 0, 0, 0, 0, 0, 0, 0, 40}, 40, 40, 10, 41},
        // Months without use between two lines stay as empty bars.
        {"gap by months", "\r\n311207 2350 7\r\n010308 0800 x6", P::kMonths, 4, "12/07", "12/2007",
         Codes{0, 0, 0, 0, 0, 0, 0, 1}, "03/08", "03/2008", Codes{0, 0, 0, 0, 0, 0, 1}, 2, 4, 1, 3},
        // 36525 days: the last 30 only; 31 December 2099 is day 36524, digits "12345".
        {"100 years by days", hundred, P::kDays, 30, "02.12.", "st 02.12.2099",
         Codes{0, 1, 1, 1, 1, 1, 1, 1, 1}, "31.12.", "čt 31.12.2099", Codes{0, 1, 1, 1, 1, 1}, 5, 8,
         2, 164355},
        // 1 January 2000 was a Saturday: the first week starts on 27 December 1999.
        {"100 years by weeks", hundred, P::kWeeks, 5219, "27.12.99", "27.12.1999 – 02.01.2000",
         Codes{0, 2, 1}, "28.12.99", "28.12.2099 – 03.01.2100", Codes{0, 4, 4, 3, 2, 1}, 14, 40, 10,
         164355},
        {"100 years by months", hundred, P::kMonths, 1200, "01/00", "01/2000",
         Codes{0, 31, 27, 23, 19, 15, 11, 7, 3}, "12/99", "12/2099",
         Codes{0, 31, 27, 23, 19, 15, 11, 8, 4}, 138, 160, 40, 164355},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const odp::ChartModel model = Build(c.log, c.period);
        // The first and last bars are compared below, so a wrong number of bars ends the test
        // here; the trace above names the row.
        ASSERT_EQ(model.bars.size(), c.bars);
        EXPECT_EQ(model.axis_top, c.axis_top);
        EXPECT_EQ(model.axis_step, c.axis_step);
        EXPECT_EQ(model.total_hours, c.total_hours);
        // These checks hold for any row, whatever its expected numbers: no bar rises above the
        // axis, the top is a whole number of steps, and there are at most six steps.
        uint32_t tallest = 0;
        for (const odp::ChartBar& bar : model.bars) tallest = std::max(tallest, bar.hours);
        EXPECT_LE(tallest, model.axis_top);
        EXPECT_EQ(model.axis_top % model.axis_step, 0u);
        EXPECT_LE(model.axis_top / model.axis_step, 6u);
        // front() and back() must not be called on an empty vector, and the rows without days have
        // no bars to compare.
        if (model.bars.empty()) continue;
        EXPECT_EQ(model.bars.front().label, c.first_label);
        EXPECT_EQ(model.bars.front().title, c.first_title);
        EXPECT_EQ(model.bars.front().per_code, c.first_codes);
        EXPECT_EQ(model.bars.back().label, c.last_label);
        EXPECT_EQ(model.bars.back().title, c.last_title);
        EXPECT_EQ(model.bars.back().per_code, c.last_codes);
        EXPECT_EQ(model.bars.back().hours, c.last_hours);
    }
}

TEST(Chart, AxisSteps) {
    // The step grows when the smaller one would need more than six intervals. For 13, step 2 would
    // reach 14 in seven, so step 4 is taken and the top is 16; 24 still fits in six steps of 4,
    // but 25 moves on to step 5. An empty chart keeps a top of 4, so the axis never has zero
    // height.
    struct {
        uint32_t tallest, top, step;
    } const cases[] = {{0, 4, 1},   {4, 4, 1},    {5, 5, 1},      {6, 6, 1},
                       {7, 8, 2},   {12, 12, 2},  {13, 16, 4},    {24, 24, 4},
                       {25, 25, 5}, {31, 40, 10}, {168, 200, 40}, {744, 800, 200}};
    for (const auto& c : cases) {
        uint32_t top = 0, step = 0;
        odp::FitAxis(c.tallest, top, step);
        EXPECT_EQ(top, c.top) << c.tallest;
        EXPECT_EQ(step, c.step) << c.tallest;
    }
}

TEST(Chart, ColoursAreNineAndAlt4IsTheDarkest) {
    // The weights add up to 1000, so the margin of 40000 below equals 40 levels on all three
    // channels together.
    auto luminance = [](odp::Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; };
    for (int a = 0; a < odp::kChartCodes; ++a) {
        // Starting at a + 1 compares each pair once and never a colour with itself.
        for (int b = a + 1; b < odp::kChartCodes; ++b) {
            EXPECT_FALSE(odp::ChartColour(a) == odp::ChartColour(b)) << a << " " << b;
        }
        if (a > 0) {
            EXPECT_GT(luminance(odp::ChartColour(a)), luminance(odp::ChartColour(0)) + 40000);
        }
    }
}

TEST(Chart, SharesInTenthsOfAPerCent) {
    // Half a tenth rounds up: 1 of 2000 is 0.05 % and gives "0,1 %", while 1 of 2001 lies just
    // below and gives "0 %". Whole values carry no decimal, and a total of zero gives "0 %" rather
    // than a division by zero.
    struct {
        uint32_t hours, total;
        const char* text;
    } const cases[] = {{0, 0, "0 %"},      {0, 5, "0 %"},    {5, 5, "100 %"},
                       {1, 3, "33,3 %"},   {2, 3, "66,7 %"}, {1, 8, "12,5 %"},
                       {1, 2000, "0,1 %"}, {1, 2001, "0 %"}, {3, 4000, "0,1 %"}};
    for (const auto& c : cases) {
        EXPECT_EQ(odp::FormatShare(c.hours, c.total, ","), c.text) << c.hours << "/" << c.total;
    }
}

TEST(Chart, TooltipNamesEachCodeOnce) {
    // The digits 2, 0, x and 2 make four hours. The x belongs to no code and is listed last as
    // time without activity, the two 2s are joined in one line, and codes without hours are left
    // out.
    const odp::ChartModel model = Build("\r\n141207 0905 20x2", odp::ChartPeriod::kDays);
    ASSERT_EQ(model.bars.size(), 1u);
    EXPECT_EQ(odp::BarSummary(model.bars[0]),
              "pá 14.12.2007\nCelkem: 4 h\nAlt+F4!: 1 h\nMoje: 2 h\nBez činnosti: 1 h");
}

}  // namespace
