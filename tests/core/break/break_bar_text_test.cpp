// SPDX-License-Identifier: GPL-3.0-or-later
// The break bar's spoken value: once a minute while counting, and the two other phases; the
// time left asked for, to the second.
#include "core/break/break_bar_text.h"

#include <gtest/gtest.h>

namespace {

using odp::BreakPhase;

TEST(BreakBarText, Table) {
    struct Case {
        BreakPhase phase;
        int32_t elapsed;
        int32_t length;
        const char* text;
    };
    const Case cases[] = {
        {BreakPhase::Counting, 0, 120, "zbývá 02:00"},
        {BreakPhase::Counting, 1, 120, "zbývá 02:00"},  // not every second
        {BreakPhase::Counting, 59, 120, "zbývá 02:00"},
        {BreakPhase::Counting, 60, 120, "zbývá 01:00"},  // a minute of the bar
        {BreakPhase::Counting, 119, 120, "zbývá 01:00"},
        {BreakPhase::Counting, 0, 117, "zbývá 01:57"},  // an odd length keeps its seconds
        {BreakPhase::Counting, 60, 117, "zbývá 00:57"},
        {BreakPhase::Counting, 116, 117, "zbývá 00:57"},
        {BreakPhase::Counting, 0, 6000, "zbývá 100:00"},
        {BreakPhase::Counting, 0, 0, "zbývá 00:00"},      // a break of no length
        {BreakPhase::Counting, 200, 120, "zbývá 00:00"},  // never beyond the bar's end
        {BreakPhase::Counting, -5, 120, "zbývá 02:00"},
        {BreakPhase::Counting, 0, -30, "zbývá -00:30"},
        {BreakPhase::Away, 0, 150, "přestávka přerušena"},
        {BreakPhase::Finished, 120, 120, "přestávka skončila"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(odp::BreakBarText(c.phase, c.elapsed, c.length), c.text)
            << static_cast<int>(c.phase) << " " << c.elapsed << "/" << c.length;
    }
}

TEST(BreakTimeLeftText, Table) {
    struct Case {
        BreakPhase phase;
        int32_t elapsed;
        int32_t length;
        const char* text;
    };
    const Case cases[] = {
        {BreakPhase::Counting, 0, 120, "zbývá 02:00"},
        {BreakPhase::Counting, 1, 120, "zbývá 01:59"},  // every second, unlike the bar
        {BreakPhase::Counting, 83, 120, "zbývá 00:37"},
        {BreakPhase::Counting, 120, 120, "zbývá 00:00"},
        {BreakPhase::Counting, 200, 120, "zbývá 00:00"},
        {BreakPhase::Counting, -5, 120, "zbývá 02:00"},
        {BreakPhase::Away, 0, 150, "přestávka přerušena"},
        {BreakPhase::Finished, 120, 120, "přestávka skončila"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(odp::BreakTimeLeftText(c.phase, c.elapsed, c.length), c.text)
            << static_cast<int>(c.phase) << " " << c.elapsed << "/" << c.length;
    }
}

}  // namespace
