// SPDX-License-Identifier: GPL-3.0-or-later
// The data files' lines.
#include "core/files/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Lines, EndAtCrLfOrLoneLfButNotAtLoneCr) {
    using V = std::vector<std::string>;
    // A line end closes a line and does not open another: "a\r\n" is one line, "a\n\n" is two and
    // the empty text none.
    EXPECT_EQ(odp::SplitLines(""), V{});
    EXPECT_EQ(odp::SplitLines("a"), V{"a"});
    EXPECT_EQ(odp::SplitLines("a\r\n"), V{"a"});
    // The extra brackets keep the macro from splitting the braces at their commas.
    EXPECT_EQ(odp::SplitLines("a\r\nb\nc"), (V{"a", "b", "c"}));
    EXPECT_EQ(odp::SplitLines("a\rb\r\n"), V{"a\rb"});
    EXPECT_EQ(odp::SplitLines("\r\n131207 0815 3"), (V{"", "131207 0815 3"}));
    EXPECT_EQ(odp::SplitLines("a\n\n"), (V{"a", ""}));
    EXPECT_EQ(odp::SplitLines("a\r"), V{"a\r"});
}

TEST(Lines, LastLineAndCountAgreeWithSplit) {
    for (const char* text : {"", "a", "a\r\n", "a\r\nb", "a\n\n", "\n", "\r\n131207 0815 3", "x\ry",
                             "a\r\r\n", "\r"}) {
        // SplitLines is the yardstick for the other two. In "a\r\r\n" only the last CR belongs to
        // the line end, so the line is "a\r".
        const auto lines = odp::SplitLines(text);
        EXPECT_EQ(odp::CountLines(text), lines.size()) << text;
        EXPECT_EQ(std::string(odp::LastLine(text)), lines.empty() ? "" : lines.back()) << text;
    }
}

}  // namespace
