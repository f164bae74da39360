// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a run when the disk or the process fails part-way: the diary must stay as it was
// or be complete, never half-written, and the failure must come out with the system's reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <vector>

#include "core/diary/records.h"
#include "faulty_write_ops.h"
#include "temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

using odp::testing::FaultyWriteOps;
using odp::testing::Killed;
using odp::testing::WriteFault;
using FileNames = std::set<std::string>;

class RecordFaultTest : public odp::testing::TempDirTest {
protected:
    // Both files as they were before the run.
    void Reset() override {
        TempDirTest::Reset();
        Put("odpocnik.dat", kOldLastRun);
        Put("statistika.odn", kOldLog);
    }
    void ExpectUntouched(const char* why) {
        EXPECT_EQ(Get("odpocnik.dat"), kOldLastRun) << why;
        EXPECT_EQ(Get("statistika.odn"), kOldLog) << why;
    }
    // Records a run that started at 09:30 through `ops`: counted after 08:15 on the same
    // day, or opening a new day line on a later day.
    odp::RunRecord Record(odp::WriteOps& ops, const char* today = "131207") {
        return odp::RecordRunInFiles(DataDir(), 2, today, "0930", ops);
    }

    static constexpr const char* kOldLastRun = "081513";
    static constexpr const char* kOldLog = "\r\n131207 0815 3";
};

TEST_F(RecordFaultTest, WritesBothFilesWhenNothingFails) {
    const auto record = Record(odp::DefaultWriteOps());
    EXPECT_TRUE(record.counted());
    EXPECT_EQ(Get("odpocnik.dat"), "093013");
    EXPECT_EQ(Get("statistika.odn"), "\r\n131207 0815 33");
    EXPECT_EQ(Names(), (FileNames{"odpocnik.dat", "statistika.odn"}));
}

struct FailureCase {
    const char* name;
    std::vector<WriteFault> faults;
    const char* reason;
    const char* today = "131207";
};

TEST_F(RecordFaultTest, AFailedWriteLeavesBothFilesAsTheyWere) {
    const FailureCase cases[] = {
        {"disk full writing the new last-run file",
         {{"write", ".tmp", 0, ENOSPC}},
         "No space left on device"},
        {"disk full after part of the new last-run file",
         {{"write", ".tmp", 0, ENOSPC, 3}},
         "No space left on device"},
        {"flush of the new last-run file fails", {{"sync", ".tmp", 0, EIO}}, "Input/output error"},
        {"folder turned read-only", {{"open", ".tmp", 0, EROFS}}, "Read-only file system"},
        {"rename refused", {{"rename", "odpocnik.dat", 1, EACCES}}, "Permission denied"},
        {"log cannot be opened", {{"open", "statistika.odn", 0, EACCES}}, "Permission denied"},
        {"write error on the log", {{"write", "statistika.odn", 0, EIO}}, "Input/output error"},
        {"disk full part-way through a new day line",
         {{"write", "statistika.odn", 0, ENOSPC, 5}},
         "No space left on device",
         "141207"},
        {"flush of the log fails", {{"sync", "statistika.odn", 0, EIO}}, "Input/output error"},
    };
    for (const auto& c : cases) {
        Reset();
        FaultyWriteOps ops(c.faults);
        try {
            Record(ops, c.today);
            ADD_FAILURE() << c.name << ": no failure reported";
        } catch (const odp::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
        }
        ExpectUntouched(c.name);
        EXPECT_EQ(Names(), (FileNames{"odpocnik.dat", "statistika.odn"})) << c.name;

        // The exit can be tried again and counts the run once.
        Record(odp::DefaultWriteOps(), c.today);
        EXPECT_EQ(Get("odpocnik.dat"), "093013") << c.name;
        const std::string added = c.today == std::string("131207") ? "3" : "\r\n141207 0930 3";
        EXPECT_EQ(Get("statistika.odn"), kOldLog + added) << c.name;
    }
}

TEST_F(RecordFaultTest, WhenTheLastRunFileCannotBePutBackTheAppendsReasonIsReported) {
    // The log write fails, and so does the second replace that would restore the old record.
    FaultyWriteOps ops({{"write", "statistika.odn", 0, EIO}, {"open", ".tmp", 2, ENOSPC}});
    try {
        Record(ops);
        FAIL() << "no failure reported";
    } catch (const odp::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Input/output error"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Get("statistika.odn"), kOldLog);
    EXPECT_EQ(Get("odpocnik.dat"), "093013");  // complete, though the log lacks the run
}

TEST_F(RecordFaultTest, AKillBetweenWriteAndRenameKeepsThePreviousRecord) {
    FaultyWriteOps ops({{"rename", "odpocnik.dat", 1, -1}});
    EXPECT_THROW(Record(ops), Killed);
    ExpectUntouched("killed before the rename");
    // What the next start reads is the previous run, whole.
    const std::string line = odp::LastRunLine(Get("odpocnik.dat"));
    EXPECT_EQ(odp::LastRunSummary(line), "Naposledy: Práce s PC");
    EXPECT_FALSE(odp::LastExitWasUnauthorized(line));
    // The orphaned temporary file is no data file; the next exit still works and clears it.
    EXPECT_EQ(Names().size(), 3u);
    Record(odp::DefaultWriteOps());
    EXPECT_EQ(Get("odpocnik.dat"), "093013");
    EXPECT_EQ(Get("statistika.odn"), "\r\n131207 0815 33");
    EXPECT_EQ(Names(), (FileNames{"odpocnik.dat", "statistika.odn"}));
}

TEST_F(RecordFaultTest, WhatStandsWhereAFileShouldBeIsReported) {
    struct Case {
        const char* name;
        const char* directory;
        const char* reason;
    };
    const Case cases[] = {
        {"directory for the last-run file", "odpocnik.dat", "Is a directory"},
        {"directory for the log", "statistika.odn", "Is a directory"},
    };
    for (const auto& c : cases) {
        Reset();
        fs::remove(dir_ / c.directory);
        fs::create_directory(dir_ / c.directory);
        try {
            Record(odp::DefaultWriteOps());
            ADD_FAILURE() << c.name;
        } catch (const odp::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_FALSE(odp::CreateIfMissing(DataDir() + c.directory)) << c.name;
    }
    // Start-up that failed before taking the start time leaves nothing to record.
    Reset();
    EXPECT_THROW(odp::RecordRunInFiles(DataDir(), 0, "131207", ""), odp::FileError);
    ExpectUntouched("no start time");

    const std::string missing = DataDir() + "missing/";
    EXPECT_THROW(odp::RecordRunInFiles(missing, 0, "131207", "0930"), odp::FileError);
    EXPECT_THROW(odp::CreateIfMissing(missing + odp::kLastRunFileName), odp::FileError);
}

TEST_F(RecordFaultTest, CreatesMissingFilesEmptyOrReportsWhy) {
    fs::remove(dir_ / "odpocnik.dat");
    FaultyWriteOps read_only({{"open", "odpocnik.dat", 0, EROFS}});
    try {
        odp::CreateIfMissing(DataDir() + "odpocnik.dat", read_only);
        FAIL() << "no failure reported";
    } catch (const odp::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Read-only file system"), std::string::npos);
    }
    const odp::testing::ScopedUmask umask{022};
    EXPECT_TRUE(odp::CreateIfMissing(DataDir() + "odpocnik.dat"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "odpocnik.dat"));
    EXPECT_EQ(fs::file_size(dir_ / "odpocnik.dat"), 0u);
    // Private like the seeded files beside it, whatever the umask lets others read.
    EXPECT_EQ(fs::status(dir_ / "odpocnik.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(odp::CreateIfMissing(DataDir() + "odpocnik.dat"));
    EXPECT_FALSE(odp::CreateIfMissing(DataDir() + "statistika.odn"));
    EXPECT_EQ(Get("statistika.odn"), kOldLog);
}

}  // namespace
