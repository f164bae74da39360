// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a random line from the tip and quote files.
#include "core/files/random_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "core/files/file_io.h"
#include "temp_dir_test.h"

namespace {

class RandomLineTest : public odp::testing::TempDirTest {
protected:
    std::string Tip() const { return Path("tip.odn"); }
    void Write(const std::string& bytes) const { Put("tip.odn", bytes); }
    // Every line the file can give, with how often it came over `draws` seeds.
    std::map<std::string, int> Draw(int draws) {
        std::map<std::string, int> seen;
        for (int seed = 0; seed < draws; ++seed) {
            ++seen[odp::PickRandomLine(Tip(), generator_, static_cast<uint32_t>(seed))];
        }
        return seen;
    }

    odp::RandomGenerator generator_;
};

TEST_F(RandomLineTest, WhatEachFileShapeCanGive) {
    using Seen = std::vector<std::string>;
    const std::string long_line(1000, '\xE8');
    const struct {
        const char* name;
        std::string bytes;
        Seen lines;
    } cases[] = {
        {"empty file", "", {""}},
        {"one line", "jen tahle\r\n", {"jen tahle"}},
        {"one line without break", "jen tahle", {"jen tahle"}},
        {"last line without break", "a\r\nb", {"a", "b"}},
        {"trailing empty line", "a\r\nb\r\n\r\n", {"", "a", "b"}},
        {"lone LF and lone CR", "a\nb\rc\n", {"a", "b\rc"}},
        {"nothing trimmed", "  mezery  \r\n\t", {"\t", "  mezery  "}},
        {"long line", "x\r\n" + long_line + "\r\n", {"x", long_line}},
    };
    for (const auto& c : cases) {
        Write(c.bytes);
        Seen seen;
        for (const auto& [line, count] : Draw(200)) seen.push_back(line);
        EXPECT_EQ(seen, c.lines) << c.name;
    }
}

TEST_F(RandomLineTest, DrawsAreUniformAcrossSeeds) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "tip " + std::to_string(i) + "\r\n";
    Write(text);
    const int draws = 20000;
    const auto seen = Draw(draws);
    ASSERT_EQ(seen.size(), 10u);
    // Chi-square with 9 degrees of freedom; 27.9 is the 0.1 % point.
    const double expected = draws / 10.0;
    double chi = 0;
    for (const auto& [line, count] : seen)
        chi += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi, 27.9);
}

TEST_F(RandomLineTest, EachPickReseedsSoTheSameSeedGivesTheSameLine) {
    Write("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n");
    const std::string first = odp::PickRandomLine(Tip(), generator_, 1234);
    generator_.Next();  // whatever was drawn in between
    EXPECT_EQ(odp::PickRandomLine(Tip(), generator_, 1234), first);

    // The pick leaves the generator where a draw over the line count leaves it, so the
    // status remarks that follow go on from the seeded sequence.
    odp::RandomGenerator reference;
    reference.Seed(1234);
    reference.Below(8);
    EXPECT_EQ(generator_.Next(), reference.Next());
}

TEST_F(RandomLineTest, UnreadableFileThrowsAndLeavesTheGeneratorUnseeded) {
    odp::RandomGenerator untouched;
    EXPECT_THROW(odp::PickRandomLine(Tip(), generator_, 5), odp::FileError);  // missing
    std::filesystem::create_directory(Tip());
    EXPECT_THROW(odp::PickRandomLine(Tip(), generator_, 5), odp::FileError);  // a directory
    std::filesystem::remove(Tip());
    ASSERT_EQ(::mkfifo(Tip().c_str(), 0600), 0);
    EXPECT_THROW(odp::PickRandomLine(Tip(), generator_, 5), odp::FileError);  // never blocks
    EXPECT_EQ(generator_.Next(), untouched.Next());
    try {
        std::filesystem::remove(Tip());
        odp::PickRandomLine(Tip(), generator_, 5);
        ADD_FAILURE() << "a missing file gave a line";
    } catch (const odp::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
    }
}

}  // namespace
