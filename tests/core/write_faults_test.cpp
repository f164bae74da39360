// Every step of every write the program makes (open, write, flush, rename) failing with a
// full disk or a refused permission: the file stays the old version byte for byte, no
// temporary file is left behind, and the error carries the system's reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "file_bytes.h"
#include "core/notes.h"
#include "core/records.h"

namespace fs = std::filesystem;

namespace {

// The places where a write can fail, one for each call that `StepFailure` overrides.
enum class Step { kOpen, kWrite, kSync, kRename };

// Words for the failure messages. The switch has no default, so a compiler that warns of unhandled
// enumerators can point out a new step without a name.
const char* NameOf(Step step) {
    switch (step) {
        case Step::kOpen:
            return "open";
        case Step::kWrite:
            return "write";
        case Step::kSync:
            return "flush";
        case Step::kRename:
            return "rename";
    }
    return "?";
}

// Fails `step` with `error` for every file whose path contains `path_part`; a write fails
// after letting a few bytes through, as a disk filling up part-way does.
class StepFailure : public odp::WriteOps {
  public:
    StepFailure(Step step, int error, std::string path_part)
        : step_(step), error_(error), part_(std::move(path_part)) {}

    // A failing open never reaches the system, so it creates nothing. A successful one notes the
    // path under its descriptor, because `Write` and `Sync` are given only the number. Closed
    // numbers are handed out again, and the assignment then replaces the old path.
    int Open(const std::string& path, int flags, mode_t mode) override {
        if (Hits(Step::kOpen, path)) return Fail();
        const int fd = WriteOps::Open(path, flags, mode);
        if (fd >= 0) paths_[fd] = path;
        return fd;
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (!Hits(Step::kWrite, paths_[fd])) return WriteOps::Write(fd, data, size);
        // The first matching write of more than one byte really stores one byte and returns 1, a
        // short write; the next matching write fails. Of 16 bytes, 1 lands and the attempt at the
        // other 15 gets the error, so the caller has a half-written file to deal with.
        if (!partial_done_ && size > 1) {
            partial_done_ = true;
            return WriteOps::Write(fd, data, 1);
        }
        return Fail();
    }
    int Sync(int fd) override {
        return Hits(Step::kSync, paths_[fd]) ? Fail() : WriteOps::Sync(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        // Both names are searched, so the part may be in the source or the target. The real rename
        // isn't made, which leaves the source file for the caller to remove.
        return Hits(Step::kRename, from + " " + to) ? Fail() : WriteOps::Rename(from, to);
    }
    bool fired() const { return fired_; }

  private:
    bool Hits(Step step, const std::string& path) const {
        return step == step_ && path.find(part_) != std::string::npos;
    }
    // Behaves as a failed system call does: -1 with the reason in `errno`. The short write doesn't
    // come through here, so `fired_` means that an error was really returned.
    int Fail() {
        fired_ = true;
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    std::string part_;
    std::map<int, std::string> paths_;
    // Never set back, so each run needs a new object.
    bool partial_done_ = false;
    bool fired_ = false;
};

class WriteFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number and the test's name keep tests running at the same time out of each
        // other's directory.
        dir_ = fs::temp_directory_path() /
               ("odp-write-faults-" + std::to_string(::getpid()) + "-" + info->name());
        Reset();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Everything is removed first, so a file left by one run can't be counted in the next. Exactly
    // three files remain, the number `FileCount` is checked against.
    void Reset() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Put(odp::kLastRunFileName, kOldLastRun);
        Put(odp::kLogFileName, kOldLog);
        Put(kNotes, kOldNotes);
    }
    void Put(const std::string& name, const std::string& bytes) {
        odp::testing::WriteBytes(dir_ / name, bytes);
    }
    std::string Get(const std::string& name) const {
        return odp::testing::ReadBytes(dir_ / name);
    }
    std::size_t FileCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    static constexpr const char* kNotes = "poznamky.txt";
    static constexpr const char* kOldLastRun = "081513";
    static constexpr const char* kOldLog = "\r\n131207 0815 3";
    // The literal is split after \xE1 because a hex escape takes in every hex digit that follows,
    // and the "ce" of the next word would become part of it.
    static constexpr const char* kOldNotes =
        "star\xE9\r\n[1;Pr\xE1"
        "ce]\r\nhotovo\r\n";
    fs::path dir_;
};

TEST_F(WriteFaultTest, EveryStepFailingLeavesTheOldFileAndTheSystemsReason) {
    struct Target {
        const char* name;
        const char* file;       // the file that must keep its old bytes
        const char* path_part;  // where the fault is injected
        bool has_rename;        // an append renames nothing
    };
    // The two replaced files are hit through their ".tmp" name, the log under its own, since it is
    // appended to in place. There the one byte let through lands in the log itself and has to be
    // taken back.
    const Target targets[] = {
        {"last-run file replace", odp::kLastRunFileName, ".tmp", true},
        {"log append", odp::kLogFileName, odp::kLogFileName, false},
        {"notes save", kNotes, ".tmp", true},
    };
    const int errors[] = {ENOSPC, EACCES};
    int runs = 0;
    for (const Target& t : targets) {
        for (Step step : {Step::kOpen, Step::kWrite, Step::kSync, Step::kRename}) {
            if (step == Step::kRename && !t.has_rename) continue;
            for (int error : errors) {
                const std::string what =
                    std::string(t.name) + ", " + NameOf(step) + ", " + std::strerror(error);
                Reset();
                StepFailure ops(step, error, t.path_part);
                try {
                    // Made a `std::string` so that the text is compared and not the pointers.
                    if (t.file == std::string(kNotes)) {
                        odp::NoteSectionLists sections;
                        sections[0] = {"nov\xE9"};
                        sections[1] = {std::string(5000, 'x')};
                        odp::SaveNotesFile((dir_ / kNotes).string(), sections, {"Nov\xFD"}, ops);
                    } else {
                        // One call writes both the last-run file and the log; the path part in
                        // `ops` decides which of them fails.
                        odp::RecordRunInFiles(dir_.string() + "/", 2, "131207", "0930", ops);
                    }
                    ADD_FAILURE() << what << ": reported as success";
                } catch (const odp::FileError& e) {
                    EXPECT_NE(std::string(e.what()).find(std::strerror(error)), std::string::npos)
                        << what << ": " << e.what();
                    // The number must be the injected one, so `errno` has to be kept before any
                    // cleaning up can change it.
                    EXPECT_EQ(e.error_number(), error) << what;
                }
                // Shows that the error came from the injected fault and not from some other
                // trouble with the directory.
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
                EXPECT_EQ(FileCount(), 3u) << what << ": a temporary file was left behind";
                ++runs;
            }
        }
    }
    // Guards against combinations being skipped unnoticed: four steps for each of the two replaced
    // files and three for the log make 11, times two errors is 22.
    EXPECT_EQ(runs, 22);
}

}  // namespace
