// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of a day line of the statistics log.
#include "core/diary/day_line.h"

#include <gtest/gtest.h>

namespace {

TEST(DayLine, HeaderAndDigits) {
    EXPECT_EQ(odp::DayHeader("131207", "0815"), "131207 0815 ");
    // A header with nothing after it is not yet a day line; at least one hour has to follow.
    EXPECT_FALSE(odp::IsDayLine("131207 0815 "));
    EXPECT_TRUE(odp::IsDayLine("131207 0815 3"));
    EXPECT_EQ(odp::DayDigits("131207 0815 315"), "315");
}

TEST(DayLine, ParsesCalendarDaysOnly) {
    const auto day = odp::ParseDayLine("141207 0905 20");
    // The checks below dereference the optional, so an unparsed line has to stop the test here.
    ASSERT_TRUE(day);
    EXPECT_EQ(day->date, "14.12.2007");
    EXPECT_EQ(day->weekday, 5);  // a Friday
    // Days are counted from 1 January 1970, which makes 1 January 2000 day 10957.
    EXPECT_EQ(day->day_number, 13861);
    EXPECT_EQ(odp::ParseDayLine("010100 0000 1")->day_number, 10957);
    EXPECT_EQ(day->start, "0905");
    EXPECT_EQ(day->digits, "20");
    EXPECT_EQ(odp::ParseDayLine("290208 0000 1")->weekday, 5);  // 2008 is a leap year
    // In turn: 29 February outside a leap year, day 32, month 13, a letter in the date, and a
    // header without hours.
    for (const char* line :
         {"290207 0000 1", "320107 0815 3", "131307 0815 3", "1a1207 0815 3", "131207 0815 "}) {
        EXPECT_FALSE(odp::ParseDayLine(line)) << line;
    }
}

}  // namespace
