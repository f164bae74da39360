// SPDX-License-Identifier: GPL-3.0-or-later
// A child process records runs and saves notes over and over and is killed (SIGKILL) at a
// random moment; after every kill the last-run file, the log and the notes file must each be
// a whole version, old or new: never empty, cut short or ending in half a line.
// ODP_KILL_LOOP_SECONDS sets how long the loop runs (2 s by default).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>

#include "core/diary/records.h"
#include "core/files/notes.h"
#include "core/files/text_lines.h"
#include "file_bytes.h"
#include "temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNoteLineLength =
    std::size_t{64} * 1024;  // long enough to be killed mid-write

using odp::testing::ReadBytes;

// The notes of generation `n`: one long line of a single letter, so any mix or cut shows.
odp::NoteSectionLists NotesOf(unsigned n) {
    odp::NoteSectionLists sections;
    sections[0] = {"generace " + std::to_string(n)};
    sections[1] = {std::string(kNoteLineLength, static_cast<char>('a' + n % 26))};
    return sections;
}

// Never returns: records and saves until it is killed.
[[noreturn]] void WriteForever(const std::string& dir, unsigned first) {
    try {
        for (unsigned n = first;; ++n) {
            // A new day now and then, so the log gets whole new lines as well as digits.
            const std::string today =
                odp::DateKey(2007, static_cast<int>(1 + n / 28 % 12), static_cast<int>(1 + n % 28));
            const std::string start =
                odp::TimeKey(static_cast<int>(n / 60 % 24), static_cast<int>(n % 60));
            odp::RecordRunInFiles(dir, static_cast<int32_t>(n % 8), today, start);
            odp::SaveNotesFile(dir + "poznamky.txt", NotesOf(n), {"Nadpis"});
        }
    } catch (const std::exception& e) {
        std::cerr << "writer failed: " << e.what() << "\n";
    }
    ::_exit(3);
}

void ExpectWholeFiles(const fs::path& dir, const std::string& when) {
    const std::string last_run = ReadBytes(dir / odp::kLastRunFileName);
    // "hhmm", the counted-start mark and the activity digit.
    EXPECT_TRUE(std::regex_match(last_run, std::regex("[0-9]{4}[01][0-8]")))
        << when << ": last-run file is \"" << last_run << "\"";

    const std::string log = ReadBytes(dir / odp::kLogFileName);
    ASSERT_GE(log.size(), 2u) << when;
    EXPECT_EQ(log.substr(0, 2), "\r\n") << when;
    const auto lines = odp::SplitLines(log.substr(2));
    ASSERT_FALSE(lines.empty()) << when;
    static const std::regex day_line("[0-9]{6} [0-9]{4} [0-8]+");
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line, day_line)) << when << ": log line \"" << line << "\"";
    }

    const std::string notes = ReadBytes(dir / "poznamky.txt");
    const odp::ParsedNotes parsed = odp::ParseNotes(notes);
    ASSERT_EQ(parsed.sections[1].size(), 1u) << when << ": notes of " << notes.size() << " bytes";
    const std::string& line = parsed.sections[1][0];
    EXPECT_EQ(line.size(), kNoteLineLength) << when;
    EXPECT_EQ(line.find_first_not_of(line[0]), std::string::npos) << when << ": mixed versions";
    EXPECT_EQ(odp::ComposeNotes(parsed.sections, parsed.titles), notes) << when;
}

using KillLoop = odp::testing::TempDirTest;

TEST_F(KillLoop, EveryFileIsAWholeVersionAfterAKillAtAnyMoment) {
    const char* env = std::getenv("ODP_KILL_LOOP_SECONDS");
    const double seconds = env != nullptr ? std::atof(env) : 2.0;
    Put(odp::kLastRunFileName, "081513");
    Put(odp::kLogFileName, "\r\n010107 0815 3");
    odp::SaveNotesFile(Path("poznamky.txt"), NotesOf(0), {"Nadpis"});

    std::mt19937 random(std::random_device{}());
    // Kills land between 0.2 ms and `longest_us`; the range widens while the writer gets
    // nothing done before its kill (a loaded machine or a sanitizer build is slower).
    int longest_us = 5000;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    unsigned kills = 0, finished_early = 0, generation = 1, changes = 0;
    std::string before = Get(odp::kLastRunFileName) + Get("poznamky.txt");
    while (std::chrono::steady_clock::now() < end) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(DataDir(), generation);
        const int delay_us = std::uniform_int_distribution<int>(200, longest_us)(random);
        ::usleep(static_cast<useconds_t>(delay_us));  // the random moment of the kill
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
        } else {
            ++finished_early;
        }
        ExpectWholeFiles(dir_, "after kill " + std::to_string(kills));
        if (HasFailure()) break;
        // The kills must land while writing goes on, or the loop proves nothing.
        std::string after = Get(odp::kLastRunFileName) + Get("poznamky.txt");
        if (after != before) {
            ++changes;
        } else if (longest_us < 500000) {
            longest_us += longest_us / 4;
        }
        before = std::move(after);
        generation += 1000;
    }
    std::cout << "kill loop: " << kills << " kills in " << seconds << " s, files changed after "
              << changes << " of them\n";
    RecordProperty("kills", static_cast<int>(kills));
    EXPECT_EQ(finished_early, 0u) << "the writer stopped by itself";
    EXPECT_GT(kills, 0u);
    EXPECT_GT(changes, 0u);
}

}  // namespace
