// SPDX-License-Identifier: GPL-3.0-or-later
// windows-1250 text and its lines.
#include <gtest/gtest.h>

#include "core/cp1250.h"
#include "core/random.h"
#include "core/text_lines.h"

namespace {

// A line end closes a line and does not open another: "a\r\n" is one line, while "a\n\n" is two,
// the second empty. A lone CR stays in the text of its line.
TEST(Lines, EndAtCrLfOrLoneLfButNotAtLoneCr) {
    using V = std::vector<std::string>;
    EXPECT_EQ(odp::SplitLines(""), V{});
    EXPECT_EQ(odp::SplitLines("a"), V{"a"});
    EXPECT_EQ(odp::SplitLines("a\r\n"), V{"a"});
    EXPECT_EQ(odp::SplitLines("a\r\nb\nc"), (V{"a", "b", "c"}));
    EXPECT_EQ(odp::SplitLines("a\rb\r\n"), V{"a\rb"});
    EXPECT_EQ(odp::SplitLines("\r\n131207 0815 3"), (V{"", "131207 0815 3"}));
    EXPECT_EQ(odp::SplitLines("a\n\n"), (V{"a", ""}));
    EXPECT_EQ(odp::SplitLines("a\r"), V{"a\r"});
}

// The three functions must share one idea of a line. For empty text the last line is empty too, so
// only the count tells it from a text whose last line is blank.
TEST(Lines, LastLineAndCountAgreeWithSplit) {
    for (const char* text : {"", "a", "a\r\n", "a\r\nb", "a\n\n", "\n", "\r\n131207 0815 3", "x\ry",
                             "a\r\r\n", "\r"}) {
        const auto lines = odp::SplitLines(text);
        EXPECT_EQ(odp::CountLines(text), lines.size()) << text;
        EXPECT_EQ(std::string(odp::LastLine(text)), lines.empty() ? "" : lines.back()) << text;
    }
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    // Starting from 99 shows that the call sets the count to zero itself instead of adding to it.
    std::size_t replaced = 99;
    EXPECT_EQ(odp::Utf8ToCp1250(odp::Cp1250ToUtf8(all), &replaced), all);
    EXPECT_EQ(replaced, 0u);
}

TEST(Cp1250, CzechLettersAndUnmappableCharacters) {
    // The "e" is written as \x65 because a plain e after \xF8 would be read as one more
    // hexadecimal digit.
    EXPECT_EQ(odp::Cp1250ToUtf8("P\xF8\x65st\xE1vka"), "Přestávka");
    EXPECT_EQ(odp::Utf8ToCp1250("žluťoučký kůň"), "\x9Elu\x9Do\x75\xE8k\xFD k\xF9\xF2");
    std::size_t replaced = 0;
    // The arrow and the emoji take three and four bytes but give one "?" each, so the count is of
    // characters, not bytes. In the bad sequences below, FF and 80 are replaced one by one.
    EXPECT_EQ(odp::Utf8ToCp1250("a€ß→😀b", &replaced), "a\x80\xDF??b");
    EXPECT_EQ(replaced, 2u);
    EXPECT_EQ(odp::Utf8ToCp1250("\xC3", &replaced), "?");  // cut sequence
    EXPECT_EQ(odp::Utf8ToCp1250("\xFF\x80", &replaced), "??");
}

TEST(Random, UniformAndRepeatableForASeed) {
    odp::RandomGenerator a, b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
    int counts[34] = {};
    // 34,000 draws over 34 values give about 1,000 each, with a standard deviation near 31, so the
    // limits of 800 and 1,200 are wide. The fixed seed makes the counts the same in every run.
    for (int i = 0; i < 34000; ++i) ++counts[a.Below(34)];
    for (int c : counts) {
        EXPECT_GT(c, 800);
        EXPECT_LT(c, 1200);
    }
    // An upper bound of zero leaves no value to draw, and the agreed answer is 0.
    EXPECT_EQ(a.Below(0), 0u);
    EXPECT_EQ(a.Below(1), 0u);
}

}  // namespace
