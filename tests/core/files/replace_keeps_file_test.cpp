// SPDX-License-Identifier: GPL-3.0-or-later
// A save replaces a file whole, yet keeps what the user set on it: its permissions, owner and
// group, a link that points at it, and a read-only file stays unchanged. Temporary files of
// killed runs are cleared, and only those of the file saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "core/diary/records.h"
#include "core/files/file_io.h"
#include "core/files/notes.h"
#include "file_bytes.h"
#include "temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

// A process id no process can have: ids stay below the kernel's pid_max.
std::string DeadPid() {
    // If the file cannot be opened, the extraction leaves pid_max untouched and the fallback of
    // 4194304, the highest limit 64-bit Linux allows, stands.
    std::ifstream in("/proc/sys/kernel/pid_max");
    long pid_max = 4194304;
    in >> pid_max;
    return std::to_string(pid_max);
}

// Gives each scenario two sibling folders: data, where the program's files are saved, and synced,
// where links in data point. The table tests call Reset before every case, so what one case leaves
// behind cannot satisfy or spoil the next.
class ReplaceKeepsFileTest : public odp::testing::TempDirTest {
protected:
    void Reset() override {
        // The base goes first, so that the two folders are made inside the test folder it leaves
        // ready.
        TempDirTest::Reset();
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "synced");
    }

    fs::path Data(const std::string& name) const { return dir_ / "data" / name; }
    void Put(const fs::path& path, const std::string& bytes, mode_t mode) {
        // The mode is set by a separate chmod because the umask cuts the mode of a newly created
        // file: under 022 a file asked for with 0664 comes out as 0644.
        odp::testing::WriteBytes(path, bytes);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    // Uses lstat, so a link is not followed and the caller has to name the real file to get its
    // mode. The mask drops the file type and keeps the permission, setuid, setgid and sticky bits.
    // If lstat fails, the check is recorded and the zeroed struct gives mode 0.
    static mode_t ModeOf(const fs::path& path) {
        struct stat st = {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }

    // A fixed umask makes the expected modes independent of the shell that runs the tests.
    const odp::testing::ScopedUmask umask_{022};
};

TEST_F(ReplaceKeepsFileTest, ASaveKeepsWhatTheUserSetOnTheFile) {
    // Both texts are windows-1250 bytes with CRLF line ends. kNew is what the save below must
    // write: the lines of section 0 come first, then a closing header with the number 1 and the
    // section's name. The sections left empty add nothing.
    const std::string kOld = "star\xE9\r\n";
    const std::string kNew = "nov\xE9\r\n[1;Cel\xFD soubor]\r\n";
    // The setups put this id into file names and the expected sets use the same value, so it is
    // worked out once.
    const std::string dead = DeadPid();
    // One save: `setup` arranges the folders after a Reset, the save runs, and the other fields
    // say what must be found.
    struct Case {
        const char* name;
        std::function<void()> setup;
        int error;                           // 0: the save succeeds
        const char* file;                    // where the bytes end up, relative to the test folder
        std::string bytes;                   // of `file` afterwards
        mode_t mode;                         // of `file` afterwards
        std::set<std::string> data_names;    // what the data folder holds afterwards
        std::set<std::string> synced_names;  // and the folder the links point into
    };
    // The folder listings are compared as whole sets, so even a temporary file left behind fails a
    // case.
    const std::set<std::string> just_notes{"aktualne.txt"};
    const Case cases[] = {
        {"private file stays private",
         [&] { Put(Data("aktualne.txt"), kOld, 0600); },
         0,
         "data/aktualne.txt",
         kNew,
         0600,
         just_notes,
         {}},
        {"mode wider than the umask stays as set",
         [&] { Put(Data("aktualne.txt"), kOld, 0664); },
         0,
         "data/aktualne.txt",
         kNew,
         0664,
         just_notes,
         {}},
        {"new file is private like the seeded ones, whatever the umask",
         [] {},
         0,
         "data/aktualne.txt",
         kNew,
         0600,
         just_notes,
         {}},
        {"link into another folder: the target is replaced, the link stays",
         [&] {
             Put(dir_ / "synced" / "aktualne.txt", kOld, 0640);
             // A relative link target counts from the folder holding the link, here data, whatever
             // the working directory is.
             fs::create_symlink("../synced/aktualne.txt", Data("aktualne.txt"));
         },
         0, "synced/aktualne.txt", kNew, 0640, just_notes, just_notes},
        {"chain of links, absolute and relative",
         [&] {
             Put(dir_ / "synced" / "skutecne.txt", kOld, 0600);
             fs::create_symlink("skutecne.txt", dir_ / "synced" / "odkaz.txt");
             // The path runs data/aktualne.txt, synced/odkaz.txt, synced/skutecne.txt. The second
             // hop is relative and has to be resolved in synced; resolved in data it would create
             // data/skutecne.txt, which the expected names exclude.
             fs::create_symlink(dir_ / "synced" / "odkaz.txt", Data("aktualne.txt"));
         },
         0,
         "synced/skutecne.txt",
         kNew,
         0600,
         just_notes,
         {"odkaz.txt", "skutecne.txt"}},
        {"link to a file not there yet creates it there",
         [&] { fs::create_symlink("../synced/aktualne.txt", Data("aktualne.txt")); }, 0,
         "synced/aktualne.txt", kNew, 0600, just_notes, just_notes},
        {"read-only file is left alone",
         [&] { Put(Data("aktualne.txt"), kOld, 0444); },
         EACCES,
         "data/aktualne.txt",
         kOld,
         0444,
         just_notes,
         {}},
        {"read-only target of a link is left alone",
         [&] {
             // The target's mode decides here, since the permission bits of a symbolic link itself
             // are not used on Linux.
             Put(dir_ / "synced" / "aktualne.txt", kOld, 0400);
             fs::create_symlink("../synced/aktualne.txt", Data("aktualne.txt"));
         },
         EACCES, "synced/aktualne.txt", kOld, 0400, just_notes, just_notes},
        {"leftovers of killed runs go, those of others stay",
         [&] {
             Put(Data("aktualne.txt"), kOld, 0600);
             Put(Data(".aktualne.txt.tmp" + dead), "zbytek", 0600);
             // This process is running, yet the file with its own id must go too: the expected set
             // leaves it out.
             Put(Data(".aktualne.txt.tmp" + std::to_string(::getpid())), "zbytek", 0600);
             Put(Data(".aktualne.txt.tmp1"), "jiny beh", 0600);  // pid 1 always runs
             // This name and the next two each miss one part of the pattern: one belongs to
             // another file, one has a suffix that is not a number, and one lacks the leading dot.
             Put(Data(".citaty.odn.tmp" + dead), "cizi", 0600);
             Put(Data(".aktualne.txt.tmpx1"), "cizi", 0600);
             Put(Data("aktualne.txt.tmp" + dead), "cizi", 0600);
         },
         0,
         "data/aktualne.txt",
         kNew,
         0600,
         {"aktualne.txt", ".aktualne.txt.tmp1", ".citaty.odn.tmp" + dead, ".aktualne.txt.tmpx1",
          "aktualne.txt.tmp" + dead},
         {}},
        {"leftover beside the target of a link goes",
         [&] {
             Put(dir_ / "synced" / "aktualne.txt", kOld, 0644);
             Put(dir_ / "synced" / (".aktualne.txt.tmp" + dead), "zbytek", 0600);
             fs::create_symlink("../synced/aktualne.txt", Data("aktualne.txt"));
         },
         0, "synced/aktualne.txt", kNew, 0644, just_notes, just_notes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.setup();
        odp::NoteSectionLists sections;
        // An index of 0 here becomes the 1 in the header of kNew.
        sections[0] = {"nov\xE9"};
        int error = 0;
        // A save that does not throw leaves error at 0, the value the successful cases expect.
        try {
            odp::SaveNotesFile(Data("aktualne.txt").string(), sections, {"Cel\xFD soubor"});
        } catch (const odp::FileError& e) {
            error = e.error_number();
            // The text is looked up from the expected number, not the one thrown, so the message
            // must give the system's reason for this very case.
            EXPECT_NE(std::string(e.what()).find(std::strerror(c.error)), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(error, c.error);
        // Contents and mode are checked for failed saves as well, where they must be the old ones.
        EXPECT_EQ(Get(c.file), c.bytes);
        EXPECT_EQ(ModeOf(dir_ / c.file), c.mode);
        EXPECT_EQ(Names("data"), c.data_names);
        EXPECT_EQ(Names("synced"), c.synced_names);
        // rfind with position 0 can match only at the start, so this asks whether the file lies in
        // synced. The save then went through a link, and a rename onto the link's own path would
        // have put a plain file in its place.
        if (std::string(c.file).rfind("synced/", 0) == 0) {
            EXPECT_TRUE(fs::is_symlink(Data("aktualne.txt")));
        }
    }
}

TEST_F(ReplaceKeepsFileTest, OwnerAndGroupAreKeptWhereTheProcessMaySetThem) {
    const fs::path path = Data("odpocnik.dat");
    Put(path, "081513", 0640);
    const bool root = ::geteuid() == 0;
    // Only root can give a file away; anyone else keeps their own, which the save keeps too.
    const uid_t owner = root ? 4321 : ::geteuid();
    // The two ids differ from each other and from root's 0, so a group mixed up with the owner, or
    // a new file left with root's ids, would show.
    const gid_t group = root ? 4322 : ::getegid();
    // A process that is not root may still chown its own file to the ids it already has, so the
    // call succeeds in both cases.
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    odp::ReplaceFileAtomically(path.string(), "093013");
    struct stat st = {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    // The mode is checked together with the ids because a new file has to be given both: 0640 must
    // survive the change of owner.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(odp::testing::ReadBytes(path), "093013");
}

// Root may write any file, so the file's own write permissions decide for root; anyone else
// gets the system's answer. Either way a file with no write permission stays as it was.
TEST_F(ReplaceKeepsFileTest, ReadOnlyDiaryFilesStopTheRecordWithBothFilesAsTheyWere) {
    // Names which of the two files loses its write permission; the other one stays at 0644.
    struct Case {
        const char* name;
        const char* read_only;
    };
    const Case cases[] = {
        {"read-only last-run file", odp::kLastRunFileName},
        {"read-only log", odp::kLogFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Put(Data(odp::kLastRunFileName), "081513", 0644);
        Put(Data(odp::kLogFileName), "\r\n131207 0815 3", 0644);
        ASSERT_EQ(::chmod(Data(c.read_only).c_str(), 0444), 0);
        try {
            // Recording a run touches both files. If the second were checked only after the first
            // was written, one of these cases would leave a changed file beside an unchanged one.
            odp::RecordRunInFiles((dir_ / "data").string() + "/", 2, "131207", "0930");
            // Does not end the test, so the checks below still show which file was changed.
            ADD_FAILURE() << "recorded";
        } catch (const odp::FileError& e) {
            EXPECT_EQ(e.error_number(), EACCES) << e.what();
            EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos);
        }
        EXPECT_EQ(odp::testing::ReadBytes(Data(odp::kLastRunFileName)), "081513");
        EXPECT_EQ(odp::testing::ReadBytes(Data(odp::kLogFileName)), "\r\n131207 0815 3");
        EXPECT_EQ(ModeOf(Data(c.read_only)), 0444u);
        // Exactly the two files may remain, without a temporary one from the refused attempt.
        EXPECT_EQ(Names("data"), (std::set<std::string>{odp::kLastRunFileName, odp::kLogFileName}));
    }
}

TEST_F(ReplaceKeepsFileTest, ALoopOfLinksIsReportedAndNothingIsWritten) {
    // Creating a link does not need its target, so a can point to b before b exists. Following
    // either one then goes round without reaching a file.
    fs::create_symlink("b", Data("a"));
    fs::create_symlink("a", Data("b"));
    try {
        odp::ReplaceFileAtomically(Data("a").string(), "x");
        ADD_FAILURE() << "written";
    } catch (const odp::FileError& e) {
        EXPECT_EQ(e.error_number(), ELOOP) << e.what();
    }
    // Both links are still there, and no temporary file was made beside them.
    EXPECT_EQ(Names("data"), (std::set<std::string>{"a", "b"}));
}

}  // namespace
