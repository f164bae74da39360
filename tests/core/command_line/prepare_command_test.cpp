// SPDX-License-Identifier: GPL-3.0-or-later
// --pripravit, as ./run uses it: the settings file beside the program in windows-1250 and a
// seeded data folder, by the same rules as a user's own files.
#include "core/command_line/prepare_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "file_bytes.h"
#include "temp_dir_test.h"

namespace fs = std::filesystem;
using odp::testing::ReadBytes;
using odp::testing::WriteBytes;

namespace {

// Runs --pripravit from parsed arguments to files on disk, inside a temporary folder, and compares
// the exact bytes written, the output and the status. The fixture builds a small tree with a
// program folder, a source folder holding one sample and a home, and its Prepare helper hands
// these paths to RunPrepare. Refusals are checked for what they leave behind too: for most of them
// neither a settings file nor a data folder may appear.
const std::string kJiri = "ji\xC5\x99\xC3\xAD";  // "jiří" in UTF-8

// DataDir() is the text of dir_ with a slash at its end, which is why expected paths are built by
// appending to it directly.
class PrepareCommandTest : public odp::testing::TempDirTest {
protected:
    // Tests that loop over cases call this between them, so that a settings file left by one case
    // does not decide the next. The base class goes first, since the tree is built inside its
    // folder.
    void Reset() override {
        TempDirTest::Reset();
        fs::create_directories(dir_ / "build");
        fs::create_directories(dir_ / "src/data");
        WriteBytes(dir_ / "src/data/tip.odn", "tip\r\n");
        fs::create_directories(dir_ / "home");
    }
    fs::path ini() const { return dir_ / "build/odpocnik.INI"; }

    odp::CommandOutcome Prepare(std::vector<std::string> args) {
        // The command goes in front, so tests pass only the folder options.
        args.insert(args.begin(), "--pripravit");
        const odp::CommandLine line = odp::ParseCommandLine(args);
        // This does not stop the helper; a line that fails to parse is still run, and the parser's
        // error appears in the log.
        EXPECT_EQ(line.command, odp::Command::Prepare) << line.error;
        // The last argument acts as the working directory: --vzory=data means src/data. The
        // installed-samples folder is not created by Reset, because its presence marks the program
        // as installed. The two empty optionals leave home as the only base for the default data
        // folder.
        return odp::RunPrepare(line, (dir_ / "build/odpocnik").string(),
                               {(dir_ / "home").string(), std::nullopt, std::nullopt},
                               (dir_ / "installed-samples").string(), (dir_ / "src").string());
    }
};

TEST_F(PrepareCommandTest, WritesCestaInWindows1250AndSeedsANewFolder) {
    const fs::path data = dir_ / (kJiri + "/data");
    const auto outcome = Prepare({"--data=" + data.string(), "--vzory=data"});
    EXPECT_EQ(outcome.status, 0);
    // The path is UTF-8 on the command line and in the output, but the file gets one byte per
    // letter: ř is F8 and í is ED. The closing slash is added.
    EXPECT_EQ(ReadBytes(ini()),
              "[Systemove]\r\ncesta=" + DataDir() + "ji\xF8\xED/data/\r\n");  // windows-1250
    EXPECT_EQ(ReadBytes(data / "tip.odn"), "tip\r\n");
    EXPECT_EQ(outcome.out, "Soubor nastavení: " + ini().string() + " (nový)\nSložka dat:       " +
                               data.string() + "/ (nová, se vzorovými soubory)\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(PrepareCommandTest, WithoutDataTheUsersOwnDataFolder) {
    const auto outcome = Prepare({"--vzory", (dir_ / "src/data").string()});
    EXPECT_EQ(outcome.status, 0);
    const fs::path data = dir_ / "home/.local/share/odpocnik/";
    // Without --data the folder is derived from home, and it is seeded like one that was asked
    // for.
    EXPECT_EQ(ReadBytes(ini()), "[Systemove]\r\ncesta=" + data.string() + "\r\n");
    EXPECT_EQ(ReadBytes(data / "tip.odn"), "tip\r\n");
}

TEST_F(PrepareCommandTest, RelativeFoldersAreTheWorkingDirectorys) {
    EXPECT_EQ(Prepare({"--data=../moje", "--vzory=./data"}).status, 0);
    // ../moje is taken from src and resolved before it is written, so cesta holds the plain
    // absolute path without dots.
    EXPECT_EQ(ReadBytes(ini()), "[Systemove]\r\ncesta=" + DataDir() + "moje/\r\n");
    EXPECT_EQ(ReadBytes(dir_ / "moje/tip.odn"), "tip\r\n");
}

// A settings file that is there is the user's: it stays, and the folder it names is the one
// used and shown, with a warning when another one was asked for.
TEST_F(PrepareCommandTest, AnExistingSettingsFileWinsAndTheOutputSaysWhichFolderIsUsed) {
    Prepare({"--data=" + (dir_ / "first").string(), "--vzory=data"});
    // Changed contents would reveal a later run that copies the sample over the user's file.
    WriteBytes(dir_ / "first/tip.odn", "mine\r\n");
    const std::string settings = ReadBytes(ini());

    // The trailing slash is deliberate: first and first/ are the same folder, so no warning may
    // follow.
    const auto same = Prepare({"--data=" + (dir_ / "first/").string(), "--vzory=data"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "Soubor nastavení: " + ini().string() +
                            " (už byl, nezměněn)\nSložka dat:       " + DataDir() + "first/\n");
    EXPECT_EQ(same.err, "");

    const auto other = Prepare({"--data=" + (dir_ / "second").string(), "--vzory=data"});
    // A differing --data is only a warning, so the status stays 0.
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(ReadBytes(ini()), settings);
    EXPECT_EQ(ReadBytes(dir_ / "first/tip.odn"), "mine\r\n");
    // The folder that was asked for but not used must not be created either.
    EXPECT_FALSE(fs::exists(dir_ / "second"));
    EXPECT_NE(other.out.find("Složka dat:       " + DataDir() + "first/\n"), std::string::npos);
    EXPECT_EQ(other.err,
              "odpocnik: pozor, soubor nastavení jmenuje jinou složku dat než --data "
              "a platí ta jeho;\nmá-li platit " +
                  DataDir() + "second/, smažte " + ini().string() + ".\n");
}

// The encoding has no Cyrillic letters, so cesta could not name this folder. The run stops with an
// error instead of writing a path with replaced letters.
TEST_F(PrepareCommandTest, AFolderWindows1250CannotNameGetsNoSettingsFile) {
    const auto outcome = Prepare({"--data=/home/\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD"});  // Cyrillic
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("nejde zapsat v windows-1250"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(ini()));
}

// A data folder --pripravit could not make, or cannot write to, fails with the reason: the
// program would fail at its first exit instead.
TEST_F(PrepareCommandTest, ADataFolderThatCannotBeMadeOrWrittenIsStatusOne) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        bool needs_non_root;
        std::string data;  // relative to the test's folder
        std::string reason;
    } cases[] = {
        {"under a file", false, "file/data",
         "Složku dat " + DataDir() + "file/data/ nelze vytvořit (část cesty není složka)."},
        {"a file", false, "file",
         "Do složky dat " + DataDir() + "file/ nelze zapisovat (není to složka)."},
        {"in a folder the user cannot write", true, "closed/data",
         "Složku dat " + DataDir() + "closed/data/ nelze vytvořit (chybí oprávnění)."},
        {"a folder the user cannot write", true, "closed",
         "Do složky dat " + DataDir() + "closed/ nelze zapisovat (chybí oprávnění)."},
    };
    for (const auto& c : cases) {
        // Permission bits do not hold root back, so these two cases would succeed for it.
        if (c.needs_non_root && root) continue;  // root writes everywhere
        Reset();
        WriteBytes(dir_ / "file", "");
        fs::create_directories(dir_ / "closed");
        // Read and execute without write: the folder can be entered and listed, but nothing can be
        // created in it.
        fs::permissions(dir_ / "closed", fs::perms::owner_read | fs::perms::owner_exec);
        const auto outcome = Prepare({"--data=" + (dir_ / c.data).string(), "--vzory=data"});
        // Restored before the checks, so that a failing one cannot leave a folder that hinders the
        // clean-up.
        fs::permissions(dir_ / "closed", fs::perms::owner_all);
        EXPECT_EQ(outcome.status, 1) << c.what;
        // The settings file is written before the data folder is tried, so it is reported as new
        // even though the run fails.
        EXPECT_EQ(outcome.out, "Soubor nastavení: " + ini().string() + " (nový)\n") << c.what;
        EXPECT_EQ(outcome.err, "odpocnik: " + c.reason + "\n") << c.what;
    }
}

// A line break inside the name would split the cesta line in two. The tab and the byte 01 are
// refused by the same rule, before the file or the folder is made.
TEST_F(PrepareCommandTest, AFolderNameWithAControlCharacterGetsNoSettingsFile) {
    for (const std::string name : {"a\nb", "a\rb", "a\tb", "a\x01"}) {
        Reset();
        const auto outcome = Prepare({"--data=" + (dir_ / name).string(), "--vzory=data"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "odpocnik: Soubor nastavení " + ini().string() +
                                   " nelze vytvořit (jméno složky dat obsahuje řídicí znak).\n");
        EXPECT_FALSE(fs::exists(ini()));
        EXPECT_FALSE(fs::exists(dir_ / name));
    }
}

TEST_F(PrepareCommandTest, ASettingsFileThatCannotBeReadIsStatusOne) {
    // A folder under the settings file's name exists but cannot be read as a file. It must not be
    // treated as absent, and --data is not used in its place.
    fs::create_directory(ini());
    const auto outcome = Prepare({"--data=" + (dir_ / "data").string(), "--vzory=data"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "odpocnik: Soubor nastavení " + ini().string() +
                               " nelze přečíst (je to složka, ne soubor); bez něj není známa "
                               "složka dat.\n");
    EXPECT_FALSE(fs::exists(dir_ / "data"));
}

// An installed program's settings file would be every user's; nor is a folder of someone
// else's the place for one. A build folder of the user's own is.
TEST_F(PrepareCommandTest, NoSettingsFileBesideAnInstalledProgramOrInAFolderOfAnotherUser) {
    // Creating this folder is what makes the program count as installed.
    fs::create_directories(dir_ / "installed-samples");
    const auto installed = Prepare({"--data=" + (dir_ / "data").string(), "--vzory=data"});
    EXPECT_EQ(installed.status, 1);
    EXPECT_EQ(installed.out, "");
    EXPECT_EQ(installed.err,
              "odpocnik: vedle nainstalovaného programu --pripravit soubor "
              "nastavení nevytvoří (" +
                  ini().string() + "); každý uživatel dostane svůj při prvním spuštění.\n");
    EXPECT_FALSE(fs::exists(ini()));
    EXPECT_FALSE(fs::exists(dir_ / "data"));

    // Root owns every folder it likes; another owner is given to one of them.
    Reset();
    // For an ordinary user the root folder serves as one that belongs to somebody else.
    fs::path folder = "/";
    if (::geteuid() == 0) {
        folder = dir_ / "build";
        // A fatal check, because without the new owner the rest would test the user's own folder.
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    }
    const std::string exe = (folder / "odpocnik").string();
    const odp::CommandLine line =
        odp::ParseCommandLine({"--pripravit", "--data=" + (dir_ / "data").string()});
    // Called directly since the program's path varies here. The samples path does not exist, so
    // the refusal comes from the owner and not from the rule for installed programs.
    const auto foreign = odp::RunPrepare(line, exe, {}, (dir_ / "none").string(), DataDir());
    EXPECT_EQ(foreign.status, 1);
    // The root folder already ends in a slash, so none is added to it.
    EXPECT_EQ(foreign.err, "odpocnik: složka " + folder.string() + (folder == "/" ? "" : "/") +
                               " nepatří vám, a tak do ní --pripravit soubor nastavení "
                               "nevytvoří.\n");
    EXPECT_FALSE(fs::exists(folder / "odpocnik.INI"));
    EXPECT_FALSE(fs::exists(dir_ / "data"));
}

}  // namespace
