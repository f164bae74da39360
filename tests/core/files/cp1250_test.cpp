// SPDX-License-Identifier: GPL-3.0-or-later
// windows-1250 text, every byte of it.
#include "core/files/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks conversion between windows-1250 and UTF-8 in both directions, with '?' put in and counted
// for what cannot be converted.
TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::size_t replaced = 99;
    EXPECT_EQ(odp::Utf8ToCp1250(odp::Cp1250ToUtf8(all), &replaced), all);
    EXPECT_EQ(replaced, 0u);
}

TEST(Cp1250, CzechLettersAndUnmappableCharacters) {
    // The e is written \x65 because a plain e would be read as part of the hex escape before it.
    EXPECT_EQ(odp::Cp1250ToUtf8("P\xF8\x65st\xE1vka"), "Přestávka");
    EXPECT_EQ(odp::Utf8ToCp1250("žluťoučký kůň"), "\x9Elu\x9Do\x75\xE8k\xFD k\xF9\xF2");
    std::size_t replaced = 0;
    // One '?' per character, not per byte: the arrow takes three bytes in UTF-8, the emoji four.
    EXPECT_EQ(odp::Utf8ToCp1250("a€ß→😀b", &replaced), "a\x80\xDF??b");
    EXPECT_EQ(replaced, 2u);
    EXPECT_EQ(odp::Utf8ToCp1250("\xC3", &replaced), "?");  // cut sequence
    EXPECT_EQ(odp::Utf8ToCp1250("\xFF\x80", &replaced), "??");
}

}  // namespace
