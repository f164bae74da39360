// SPDX-License-Identifier: GPL-3.0-or-later
// Every step of every write the program makes (open, write, flush, rename) failing with a
// full disk or a refused permission: the file stays the old version byte for byte, no
// temporary file is left behind, and the error carries the system's reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/diary/records.h"
#include "core/files/notes.h"
#include "faulty_write_ops.h"
#include "temp_dir_test.h"

namespace {

using odp::testing::FaultyWriteOps;

class WriteFaultTest : public odp::testing::TempDirTest {
protected:
    // The three files as they were before the write.
    void Reset() override {
        TempDirTest::Reset();
        Put(odp::kLastRunFileName, kOldLastRun);
        Put(odp::kLogFileName, kOldLog);
        Put(kNotes, kOldNotes);
    }

    static constexpr const char* kNotes = "poznamky.txt";
    static constexpr const char* kOldLastRun = "081513";
    static constexpr const char* kOldLog = "\r\n131207 0815 3";
    static constexpr const char* kOldNotes =
        "star\xE9\r\n[1;Pr\xE1"
        "ce]\r\nhotovo\r\n";
};

TEST_F(WriteFaultTest, EveryStepFailingLeavesTheOldFileAndTheSystemsReason) {
    struct Target {
        const char* name;
        const char* file;       // the file that must keep its old bytes
        const char* path_part;  // where the fault is injected
        bool has_rename;        // an append renames nothing
    };
    const Target targets[] = {
        {"last-run file replace", odp::kLastRunFileName, ".tmp", true},
        {"log append", odp::kLogFileName, odp::kLogFileName, false},
        {"notes save", kNotes, ".tmp", true},
    };
    const int errors[] = {ENOSPC, EACCES};
    int runs = 0;
    for (const Target& t : targets) {
        for (const char* step : {"open", "write", "sync", "rename"}) {
            if (step == std::string("rename") && !t.has_rename) continue;
            for (int error : errors) {
                const std::string what =
                    std::string(t.name) + ", " + step + ", " + std::strerror(error);
                Reset();
                // A write lets a byte through before it fails, as a disk filling up does.
                FaultyWriteOps ops({{step, t.path_part, 0, error, 1}});
                try {
                    if (t.file == std::string(kNotes)) {
                        odp::NoteSectionLists sections;
                        sections[0] = {"nov\xE9"};
                        sections[1] = {std::string(5000, 'x')};
                        odp::SaveNotesFile(Path(kNotes), sections, {"Nov\xFD"}, ops);
                    } else {
                        odp::RecordRunInFiles(DataDir(), 2, "131207", "0930", ops);
                    }
                    ADD_FAILURE() << what << ": reported as success";
                } catch (const odp::FileError& e) {
                    EXPECT_NE(std::string(e.what()).find(std::strerror(error)), std::string::npos)
                        << what << ": " << e.what();
                    EXPECT_EQ(e.error_number(), error) << what;
                }
                EXPECT_TRUE(ops.fired()) << what;
                EXPECT_EQ(Get(t.file),
                          std::string(t.file == std::string(kNotes)              ? kOldNotes
                                      : t.file == std::string(odp::kLogFileName) ? kOldLog
                                                                                 : kOldLastRun))
                    << what;
                // The diary stays consistent: a failed log append takes back the last-run file.
                EXPECT_EQ(Get(odp::kLastRunFileName), kOldLastRun) << what;
                EXPECT_EQ(Get(odp::kLogFileName), kOldLog) << what;
                EXPECT_EQ(Get(kNotes), kOldNotes) << what;
                EXPECT_EQ(Names().size(), 3u) << what << ": a temporary file was left behind";
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, 22);
}

}  // namespace
