// SPDX-License-Identifier: GPL-3.0-or-later
// The file of postponed breaks: its exact bytes after a postpone, what a failed write or a
// wrong thing in its place leaves, two processes postponing at once, and the counts.
#include "core/diary/postpones.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "core/files/data_files.h"
#include "faulty_write_ops.h"
#include "processes_at_once.h"
#include "temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

using odp::testing::FaultyWriteOps;
using FileNames = std::set<std::string>;

class PostponeFileTest : public odp::testing::TempDirTest {
protected:
    // The full path that RecordPostpone takes; Put and Get are given the bare name instead.
    std::string File() const { return Path(odp::kPostponeFileName); }
};

TEST_F(PostponeFileTest, OnePostponeChangesTheBytesSo) {
    // A line is the day as ddmmyy, one blank and the count. Raising 9 to 10 makes the line longer,
    // so what follows has to move along without changing. A line that breaks the form, through a
    // second blank, a blank at the end or an impossible date, is never raised; the day then gets a
    // new line at the end. The highest 32-bit count stays as it is instead of wrapping to 0.
    const struct {
        const char* what;
        std::optional<std::string> before;  // nothing: no file yet
        const char* day;
        std::string after;
    } cases[] = {
        {"a new file", std::nullopt, "020127", "020127 1\r\n"},
        {"an empty file", "", "020127", "020127 1\r\n"},
        {"a second postpone the same day", "020127 1\r\n", "020127", "020127 2\r\n"},
        {"the day's line raised in place among others", "010127 3\r\n020127 9\r\n030127 1\r\n",
         "020127", "010127 3\r\n020127 10\r\n030127 1\r\n"},
        {"a new day after others", "010127 3\r\n020127 2\r\n", "030127",
         "010127 3\r\n020127 2\r\n030127 1\r\n"},
        {"a new day after a last line without its end", "010127 3", "020127",
         "010127 3\r\n020127 1\r\n"},
        {"a last line without its end raised", "010127 3", "010127", "010127 4"},
        {"line ends of another kind kept", "010127 1\n020127 1\r\n", "010127",
         "010127 2\n020127 1\r\n"},
        {"damaged lines kept byte for byte and passed over",
         "020127 x\r\n020127 2 \r\n020127\r\n020127  2\r\n290227 5\r\nn\xE1hodou\r\n\r\n", "020127",
         "020127 x\r\n020127 2 \r\n020127\r\n020127  2\r\n290227 5\r\nn\xE1hodou\r\n\r\n"
         "020127 1\r\n"},
        {"a damaged line of the day before its valid one", "020127 -1\r\n020127 4\r\n", "020127",
         "020127 -1\r\n020127 5\r\n"},
        {"a count too big to hold is damaged", "020127 4294967296\r\n", "020127",
         "020127 4294967296\r\n020127 1\r\n"},
        {"the highest count stays", "020127 4294967295\r\n", "020127", "020127 4294967295\r\n"},
    };
    // The modes checked below depend on the umask. With 022 a file created with the usual 0666
    // would end up as 0644, so finding 0600 on a new one shows that the private mode was asked
    // for.
    const odp::testing::ScopedUmask umask{022};
    for (const auto& c : cases) {
        Reset();
        // Without earlier bytes no file is put down, which is a different case from an empty file.
        if (c.before) Put(odp::kPostponeFileName, *c.before);
        odp::RecordPostpone(File(), c.day);
        EXPECT_EQ(Get(odp::kPostponeFileName), c.after) << c.what;
        // Exactly one name also means that no temporary file stays behind.
        EXPECT_EQ(Names(), FileNames{odp::kPostponeFileName}) << c.what;
        // A new file is made private, as the other files of the data folder are; one that
        // exists keeps its mode.
        EXPECT_EQ(fs::status(File()).permissions(),
                  c.before ? fs::perms(0644) : fs::perms::owner_read | fs::perms::owner_write)
            << c.what;
    }
}

TEST_F(PostponeFileTest, AFailedWriteLeavesTheFileAsItWas) {
    // A fault names the call, a part of the path and the error to give. The new content goes to a
    // .tmp file that is then renamed over the old one, so a failure at any of these steps must
    // leave the old bytes standing.
    const struct {
        const char* what;
        odp::testing::WriteFault fault;
        const char* reason;
    } cases[] = {
        {"disk full", {"write", ".tmp", 0, ENOSPC}, "No space left on device"},
        {"disk full part-way", {"write", ".tmp", 0, ENOSPC, 4}, "No space left on device"},
        {"flush fails", {"sync", ".tmp", 0, EIO}, "Input/output error"},
        {"folder turned read-only", {"open", ".tmp", 0, EROFS}, "Read-only file system"},
        {"rename refused", {"rename", odp::kPostponeFileName, 0, EACCES}, "Permission denied"},
    };
    // Every fault is tried both over an existing file and where none exists yet.
    for (const std::optional<std::string>& before :
         {std::optional<std::string>("010127 3\r\n"), std::optional<std::string>()}) {
        for (const auto& c : cases) {
            Reset();
            if (before) Put(odp::kPostponeFileName, *before);
            const FileNames names = Names();
            FaultyWriteOps ops({c.fault});
            try {
                odp::RecordPostpone(File(), "010127", ops);
                // This records the failure without leaving the test, so the remaining rows still
                // run.
                ADD_FAILURE() << c.what << ": no failure reported";
            } catch (const odp::FileError& e) {
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                    << c.what << ": " << e.what();
            }
            // A file that was never there is compared as empty text, so it is the check of the
            // names that shows no empty file was created.
            EXPECT_EQ(Get(odp::kPostponeFileName), before.value_or("")) << c.what;
            EXPECT_EQ(Names(), names) << c.what;  // no temporary file left either
            // The postpone can be recorded again, and counts once.
            odp::RecordPostpone(File(), "010127");
            // The earlier count goes up by one only, from 3 to 4: the failed attempt left no trace
            // that would count twice.
            EXPECT_EQ(Get(odp::kPostponeFileName), before ? "010127 4\r\n" : "010127 1\r\n")
                << c.what;
        }
    }
}

TEST_F(PostponeFileTest, WhatCannotBeWrittenIsRefusedAndLeftAlone) {
    const struct {
        const char* what;
        // Run after Reset, since the obstacle has to be set up in the fresh folder of its own row.
        std::function<void()> arrange;
        // Worked out while the table is built, before Reset runs, so the rows rely on Reset
        // keeping the same folder path.
        std::string path;
        std::string reason;
    } cases[] = {
        {"a folder in its place", [&] { fs::create_directory(File()); }, File(), "Is a directory"},
        {"a FIFO in its place", [&] { ::mkfifo(File().c_str(), 0600); }, File(),
         "Invalid argument"},
        {"a file nobody may write",
         [&] {
             Put(odp::kPostponeFileName, "010127 3\r\n");
             // Renaming over a file needs write permission on the folder, not on the file, so a
             // plain replace would succeed here. The row holds only if the file's own mode is
             // respected.
             fs::permissions(File(), fs::perms::owner_read);
         },
         File(), "Permission denied"},
        {"no data folder", [] {}, DataDir() + "chybi/" + odp::kPostponeFileName,
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        Reset();
        c.arrange();
        const FileNames names = Names();
        // Only a regular file is read: opening a FIFO for reading could wait forever for a writer,
        // and a folder has no bytes to compare.
        const std::string bytes = fs::is_regular_file(File()) ? Get(odp::kPostponeFileName) : "";
        try {
            odp::RecordPostpone(c.path, "010127");
            ADD_FAILURE() << c.what << ": no failure reported";
        } catch (const odp::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.what << ": " << e.what();
        }
        EXPECT_EQ(Names(), names) << c.what;
        if (fs::is_regular_file(File())) {
            EXPECT_EQ(Get(odp::kPostponeFileName), bytes) << c.what;
        }
    }
    // A day that is no day of the calendar is the caller's mistake, and nothing is written.
    Reset();
    // 29 February 2027 does not exist; the others have five digits, seven digits, a blank inside,
    // or nothing at all. They raise invalid_argument rather than FileError, so a caller can tell a
    // bad key from a failing disk.
    for (const char* key : {"290227", "02012", "0201270", "02 127", ""}) {
        EXPECT_THROW(odp::RecordPostpone(File(), key), std::invalid_argument) << key;
    }
    EXPECT_EQ(Names(), FileNames{});
}

// Two break windows postponing at the same moment: neither postpone may be lost.
TEST_F(PostponeFileTest, ProcessesPostponingAtOnceAreAllCounted) {
    constexpr int kProcesses = 4;
    constexpr int kEach = 25;
    // No file is put down first, so creating it is part of the race as well.
    EXPECT_TRUE(odp::testing::RunInProcessesAtOnce(kProcesses, [&](int) {
        // All processes raise the same day's line. If two of them read 7 and both wrote 8, one
        // postpone would be lost and the final count would fall short of 4 * 25 = 100.
        for (int n = 0; n < kEach; ++n) odp::RecordPostpone(File(), "020127");
    }));
    EXPECT_EQ(Get(odp::kPostponeFileName), "020127 " + std::to_string(kProcesses * kEach) + "\r\n");
}

TEST(PostponeCounts, TotalAndTheLastThirtyDays) {
    using namespace std::chrono_literals;
    // The days since 1 January 1970, the form in which CountPostpones takes today.
    const auto day = [](std::chrono::sys_days date) {
        return static_cast<int32_t>(date.time_since_epoch().count());
    };
    const int32_t today = day(2027y / 1 / 2);
    // Powers of two: each sum tells which lines went into it.
    const std::string file =
        "020127 1\r\n"    // today
        "041226 2\r\n"    // 29 days ago: the oldest of the thirty
        "031226 4\r\n"    // 30 days ago
        "030127 8\r\n"    // tomorrow, from a clock that was wrong
        "320127 16\r\n"   // no such day
        "020127 x32\r\n"  // no count
        "020127 64";      // the last line without its end still counts
    // The total of 79 is 1 + 2 + 4 + 8 + 64: a line dated tomorrow counts, damaged ones do not.
    // The thirty days run from 29 days ago up to today, giving 1 + 2 + 64 = 67. A day later the 2
    // drops out and the 8 comes in, which makes 73.
    const struct {
        const char* what;
        std::string bytes;
        int32_t today;
        // Both sums stop at the highest 32-bit value instead of wrapping, as the last row shows.
        uint32_t total, last_30_days;
    } cases[] = {
        {"no postpones", "", today, 0, 0},
        {"each edge", file, today, 79, 67},
        {"a day later", file, today + 1, 79, 73},
        {"long after", file, today + 365, 79, 0},
        {"the same day on two lines", "020127 3\r\n020127 4\r\n", today, 7, 7},
        {"counts beyond 32 bits stop at the highest", "010127 4294967295\r\n020127 1\r\n", today,
         4294967295u, 4294967295u},
    };
    for (const auto& c : cases) {
        const odp::PostponeCounts counts = odp::CountPostpones(c.bytes, c.today);
        EXPECT_EQ(counts.total, c.total) << c.what;
        EXPECT_EQ(counts.last_30_days, c.last_30_days) << c.what;
    }
}

}  // namespace
