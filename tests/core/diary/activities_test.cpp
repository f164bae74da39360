// SPDX-License-Identifier: GPL-3.0-or-later
// The activity codes: the chooser's items and the names each window gives a code.
#include "core/diary/activities.h"

#include <gtest/gtest.h>

namespace {

TEST(ActivityName, NamesTheNineCodesAndNothingElse) {
    const char* names[] = {"Ukončení!!!", "Komunikace", "Moje", "Práce s PC", "Programování",
                           "Různé",       "Škola",      "Web",  "Zábava"};
    // The character is '0' + code, so names[0] belongs to '0' and names[8] to '8'.
    for (int code = 0; code <= 8; ++code) {
        EXPECT_EQ(odp::ActivityName(static_cast<char>('0' + code)), names[code]);
    }
    // '/' and ':' are the ASCII neighbours of '0' and '9', and '\xE1' is negative where char is
    // signed, so a lookup that checks only one end of the range fails here.
    for (char other : {'9', ' ', '\r', '\0', 'a', '/', ':', '\xE1'}) {
        EXPECT_EQ(odp::ActivityName(other), "") << int(other);
    }
}

TEST(ActivityItem, CodeDashName) {
    const char* items[] = {"1 - Komunikace", "2 - Moje",  "3 - Práce s PC", "4 - Programování",
                           "5 - Různé",      "6 - Škola", "7 - Web",        "8 - Zábava"};
    // The loop indexes items, which has eight entries, so a larger count must end the test first.
    ASSERT_EQ(odp::kActivityCount, 8);
    for (int32_t index = 0; index < odp::kActivityCount; ++index) {
        EXPECT_EQ(odp::ActivityItem(index), items[index]);
        EXPECT_EQ(odp::ActivityCode(index), '1' + index);
    }
    EXPECT_EQ(odp::ActivityCode(-1), '0');
}

TEST(ReportActivityName, CodeZeroIsAltF4AndTheLabelsAreSixteenCharacters) {
    EXPECT_EQ(odp::ReportActivityName('0'), "Alt+F4!");
    EXPECT_EQ(odp::ReportActivityName('4'), "Programování");
    EXPECT_EQ(odp::ReportActivityName('9'), "");
    // Two blanks, the name, then blanks up to 16: 2 + 7 + 7 here. Characters count, not UTF-8
    // bytes: "Práce s PC" is 10 characters but 11 bytes.
    EXPECT_EQ(odp::ActivityTableLabel('0'), "  Alt+F4!       ");
    EXPECT_EQ(odp::ActivityTableLabel('3'), "  Práce s PC    ");
    EXPECT_EQ(odp::ActivityTableLabel('4'), "  Programování  ");
    for (char code = '0'; code <= '8'; ++code) {
        EXPECT_EQ(odp::ActivityCodeNumber(code), code - '0');
    }
    EXPECT_EQ(odp::ActivityCodeNumber('9'), -1);
}

}  // namespace
