// Recording a run when the disk or the process fails part-way: the diary must stay as it was
// or be complete, never half-written, and the failure must come out with the system's reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "core/records.h"
#include "file_bytes.h"

namespace fs = std::filesystem;

namespace {

// Stands for the process being killed at that point: nothing after it runs.
struct Killed {};

// Fails chosen system calls: the `occurrence`-th call of `op` on a path containing
// `path_part` (0 = every such call) fails with `error` after writing `partial` bytes;
// `error` -1 kills the process there instead.
struct Fault {
    std::string op;  // "open", "write", "sync", "rename"
    std::string path_part;
    int occurrence = 0;
    int error = EIO;
    std::size_t partial = 0;
};

class FaultyOps : public odp::WriteOps {
public:
    explicit FaultyOps(std::vector<Fault> faults) : faults_(std::move(faults)) {}

    int Open(const std::string& path, int flags, mode_t mode) override {
        if (const Fault* f = Hit("open", path)) return Fail(*f);
        const int fd = WriteOps::Open(path, flags, mode);
        if (fd >= 0) paths_[fd] = path;
        return fd;
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (const Fault* f = Hit("write", paths_[fd])) {
            if (f->partial > 0 && !partial_done_) {
                partial_done_ = true;
                --seen_[f];  // the failure itself comes with the next call
                return WriteOps::Write(fd, data, std::min(size, f->partial));
            }
            return Fail(*f);
        }
        return WriteOps::Write(fd, data, size);
    }
    int Sync(int fd) override {
        if (const Fault* f = Hit("sync", paths_[fd])) return Fail(*f);
        return WriteOps::Sync(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        if (const Fault* f = Hit("rename", to)) return Fail(*f);
        return WriteOps::Rename(from, to);
    }

private:
    const Fault* Hit(const std::string& op, const std::string& path) {
        for (const Fault& f : faults_) {
            if (f.op != op || path.find(f.path_part) == std::string::npos) continue;
            const int n = ++seen_[&f];
            if (f.occurrence == 0 || f.occurrence == n) return &f;
        }
        return nullptr;
    }
    static int Fail(const Fault& f) {
        if (f.error == -1) throw Killed{};
        errno = f.error;
        return -1;
    }

    std::vector<Fault> faults_;
    std::map<const Fault*, int> seen_;
    std::map<int, std::string> paths_;
    bool partial_done_ = false;
};

class RecordFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("odp-records-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write("odpocnik.dat", kOldLastRun);
        Write("statistika.odn", kOldLog);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string DataDir() const { return dir_.string() + "/"; }
    void Write(const std::string& name, const std::string& bytes) {
        odp::testing::WriteBytes(dir_ / name, bytes);
    }
    std::string Read(const std::string& name) const { return odp::testing::ReadBytes(dir_ / name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void ExpectUntouched(const char* why) {
        EXPECT_EQ(Read("odpocnik.dat"), kOldLastRun) << why;
        EXPECT_EQ(Read("statistika.odn"), kOldLog) << why;
    }
    // Records a run that started at 09:30 through `ops`: counted after 08:15 on the same
    // day, or opening a new day line on a later day.
    odp::RunRecord Record(odp::WriteOps& ops, const char* today = "131207") {
        return odp::RecordRunInFiles(DataDir(), 2, today, "0930", ops);
    }

    static constexpr const char* kOldLastRun = "081513";
    static constexpr const char* kOldLog = "\r\n131207 0815 3";
    fs::path dir_;
};

TEST_F(RecordFaultTest, WritesBothFilesWhenNothingFails) {
    const auto record = Record(odp::DefaultWriteOps());
    EXPECT_TRUE(record.counted());
    EXPECT_EQ(Read("odpocnik.dat"), "093013");
    EXPECT_EQ(Read("statistika.odn"), "\r\n131207 0815 33");
    EXPECT_EQ(Names(), (std::vector<std::string>{"odpocnik.dat", "statistika.odn"}));
}

struct FailureCase {
    const char* name;
    std::vector<Fault> faults;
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
        SetUp();
        FaultyOps ops(c.faults);
        try {
            Record(ops, c.today);
            ADD_FAILURE() << c.name << ": no failure reported";
        } catch (const odp::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
        }
        ExpectUntouched(c.name);
        EXPECT_EQ(Names(), (std::vector<std::string>{"odpocnik.dat", "statistika.odn"})) << c.name;

        // The exit can be tried again and counts the run once.
        Record(odp::DefaultWriteOps(), c.today);
        EXPECT_EQ(Read("odpocnik.dat"), "093013") << c.name;
        const std::string added = c.today == std::string("131207") ? "3" : "\r\n141207 0930 3";
        EXPECT_EQ(Read("statistika.odn"), kOldLog + added) << c.name;
    }
}

TEST_F(RecordFaultTest, WhenTheLastRunFileCannotBePutBackTheAppendsReasonIsReported) {
    // The log write fails, and so does the second replace that would restore the old record.
    FaultyOps ops({{"write", "statistika.odn", 0, EIO}, {"open", ".tmp", 2, ENOSPC}});
    try {
        Record(ops);
        FAIL() << "no failure reported";
    } catch (const odp::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Input/output error"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read("statistika.odn"), kOldLog);
    EXPECT_EQ(Read("odpocnik.dat"), "093013");  // complete, though the log lacks the run
}

TEST_F(RecordFaultTest, AKillBetweenWriteAndRenameKeepsThePreviousRecord) {
    FaultyOps ops({{"rename", "odpocnik.dat", 1, -1}});
    EXPECT_THROW(Record(ops), Killed);
    ExpectUntouched("killed before the rename");
    // What the next start reads is the previous run, whole.
    const std::string line = odp::LastRunLine(Read("odpocnik.dat"));
    EXPECT_EQ(odp::LastRunSummary(line), "Naposledy: Práce s PC");
    EXPECT_FALSE(odp::LastExitWasUnauthorized(line));
    // The orphaned temporary file is no data file; the next exit still works and clears it.
    EXPECT_EQ(Names().size(), 3u);
    Record(odp::DefaultWriteOps());
    EXPECT_EQ(Read("odpocnik.dat"), "093013");
    EXPECT_EQ(Read("statistika.odn"), "\r\n131207 0815 33");
    EXPECT_EQ(Names(), (std::vector<std::string>{"odpocnik.dat", "statistika.odn"}));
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
        SetUp();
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
    SetUp();
    EXPECT_THROW(odp::RecordRunInFiles(DataDir(), 0, "131207", ""), odp::FileError);
    ExpectUntouched("no start time");

    const std::string missing = DataDir() + "missing/";
    EXPECT_THROW(odp::RecordRunInFiles(missing, 0, "131207", "0930"), odp::FileError);
    EXPECT_THROW(odp::CreateIfMissing(missing + odp::kLastRunFileName), odp::FileError);
}

TEST_F(RecordFaultTest, CreatesMissingFilesEmptyOrReportsWhy) {
    fs::remove(dir_ / "odpocnik.dat");
    FaultyOps read_only({{"open", "odpocnik.dat", 0, EROFS}});
    try {
        odp::CreateIfMissing(DataDir() + "odpocnik.dat", read_only);
        FAIL() << "no failure reported";
    } catch (const odp::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Read-only file system"), std::string::npos);
    }
    EXPECT_TRUE(odp::CreateIfMissing(DataDir() + "odpocnik.dat"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "odpocnik.dat"));
    EXPECT_EQ(fs::file_size(dir_ / "odpocnik.dat"), 0u);
    EXPECT_FALSE(odp::CreateIfMissing(DataDir() + "odpocnik.dat"));
    EXPECT_FALSE(odp::CreateIfMissing(DataDir() + "statistika.odn"));
    EXPECT_EQ(Read("statistika.odn"), kOldLog);
}

}  // namespace
