// SPDX-License-Identifier: GPL-3.0-or-later
// Per-user settings and data for an installed program: which settings file a start uses,
// the XDG directories, and the seeding of a private data directory from the samples.
#include "core/files/user_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "file_bytes.h"
#include "temp_dir_test.h"

namespace fs = std::filesystem;
using odp::testing::ReadBytes;
using odp::testing::WriteBytes;

namespace {

using Opt = std::optional<std::string>;

TEST(XdgBaseDir, AbsoluteVariableWinsOtherwiseHomeAndFallback) {
    // `value` is the XDG variable and `home` the home folder; nullopt stands for a variable that
    // is not set.
    struct Case {
        Opt value, home;
        std::string expected;
    };
    // An empty or relative variable counts as unset. The slashes at the end of either path are
    // dropped before joining, so a home of / gives /.config and not //.config. Without an absolute
    // variable or home the result is the empty string. An absolute variable needs no home.
    const Case cases[] = {
        {"/x/conf", "/home/eva", "/x/conf"},
        {"/x/conf//", "/home/eva", "/x/conf"},
        {std::nullopt, "/home/eva", "/home/eva/.config"},
        {"", "/home/eva", "/home/eva/.config"},
        {"conf", "/home/eva", "/home/eva/.config"},  // relative: ignored
        {"./conf", "/home/eva/", "/home/eva/.config"},
        {std::nullopt, "/", "/.config"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "eva", ""},
        {"/x/conf", std::nullopt, "/x/conf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odp::XdgBaseDir(c.value, c.home, ".config"), c.expected)
            << "value '" << c.value.value_or("<unset>") << "', home '" << c.home.value_or("<unset>")
            << "'";
    }
}

TEST(PerUserPaths, SettingsUnderConfigAndDataUnderDataHome) {
    // The three members are the home folder, the config folder and the data folder, in that order.
    const auto unset = odp::PerUserPaths({"/home/eva", std::nullopt, std::nullopt});
    ASSERT_TRUE(unset);
    EXPECT_EQ(unset->settings_file, "/home/eva/.config/odpocnik/odpocnik.INI");
    // The data folder ends with a slash because file names are appended to it as they are, while
    // the settings path is already complete.
    EXPECT_EQ(unset->data_dir, "/home/eva/.local/share/odpocnik/");

    const auto set = odp::PerUserPaths({"/home/eva", "/c", "/d/"});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->settings_file, "/c/odpocnik/odpocnik.INI");
    EXPECT_EQ(set->data_dir, "/d/odpocnik/");

    // One variable is not enough: the settings would have a place under /c, but without a home the
    // data would have none, so there is no result at all.
    EXPECT_FALSE(odp::PerUserPaths({std::nullopt, "/c", std::nullopt}));
    EXPECT_FALSE(odp::PerUserPaths({"relative", std::nullopt, std::nullopt}));
}

TEST(SamplesDirFor, FollowsTheExecutablesPrefix) {
    // The relative path counts from the folder of the executable, and its .. is resolved:
    // /usr/bin/../share becomes /usr/share.
    EXPECT_EQ(odp::SamplesDirFor("/usr/bin/odpocnik", "../share/odpocnik/data"),
              "/usr/share/odpocnik/data");
    EXPECT_EQ(odp::SamplesDirFor("/opt/odp/bin/odpocnik", "../share/odpocnik/data"),
              "/opt/odp/share/odpocnik/data");
}

TEST(UserSettingsBytes, Windows1250WithCrLfAndNothingWhenThePathCannotBeHeld) {
    EXPECT_EQ(odp::UserSettingsBytes("/home/eva/.local/share/odpocnik/"),
              "[Systemove]\r\ncesta=/home/eva/.local/share/odpocnik/\r\n");
    // In UTF-8 ř is C5 99 and í is C3 AD; windows-1250 has one byte for each, F8 and ED.
    EXPECT_EQ(odp::UserSettingsBytes("/home/ji\xC5\x99\xC3\xAD/"),  // jiří
              "[Systemove]\r\ncesta=/home/ji\xF8\xED/\r\n");
    EXPECT_FALSE(odp::UserSettingsBytes("/home/\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD/"));  // Cyrillic
}

// A name the settings file would not give back as written: a line end splits "cesta", the
// reader trims spaces and tabs and takes off quotes, and other control characters are no
// part of a folder name anyone meant.
TEST(UserSettingsBytes, NothingForANameTheReaderWouldNotGiveBack) {
    // Each name breaks one of these rules. C2 85 is the UTF-8 form of a control character above
    // the ASCII range, so looking for bytes below 0x20 and for 7F would not find it. The last four
    // have a space or quotes at their very ends.
    for (const std::string name : {"/home/a\nb/", "/home/a\r\nb/", "/home/a\rb/", "/home/a\tb/",
                                   "/home/\x01/", "/home/a\x7F/", "/home/a\xC2\x85/", " /home/a/",
                                   "/home/a/ ", "\"/home/a/\"", "'/home/a/'"}) {
        EXPECT_FALSE(odp::UserSettingsBytes(name)) << "'" << name << "'";
    }
    // Spaces and quotes inside the path are harmless, since the reader takes them off only at the
    // ends of the value.
    EXPECT_TRUE(odp::UserSettingsBytes("/home/a b/\"c\"/'d/"));
}

// Follows links, so it gives the mode of what a path leads to. A missing path is recorded as a
// failure and gives 0, without ending the test.
mode_t ModeOf(const fs::path& path) {
    struct stat st = {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// An installed program's tree with its samples, and a home folder, all in the test's folder.
class UserFilesTest : public odp::testing::TempDirTest {
protected:
    // Lays out two sample files and a subfolder beside them, so that a seeding can show what it
    // copies and what it passes over. No settings file is made, neither beside the executable nor
    // in the home, so every test begins as a first start.
    void Reset() override {
        TempDirTest::Reset();
        fs::create_directories(dir_ / "prefix/bin");
        fs::create_directories(samples_dir() / "subfolder");
        WriteBytes(samples_dir() / "tip.odn", "tip\r\n");
        WriteBytes(samples_dir() / "aktualne.txt", "sample notes\r\n");
        fs::create_directories(home());
    }
    fs::path home() const { return dir_ / "home"; }
    // Only a name: no file is created there, as just the path is used to find the settings and the
    // samples.
    fs::path exe() const { return dir_ / "prefix/bin/odpocnik"; }
    fs::path samples_dir() const { return dir_ / "prefix/share/odpocnik/data"; }
    fs::path user_ini() const { return home() / ".config/odpocnik/odpocnik.INI"; }
    fs::path data_dir() const { return home() / ".local/share/odpocnik"; }
    // Leaves both XDG variables unset, which is when user_ini() and data_dir() name the right
    // places.
    odp::UserEnvironment env() const { return {home().string(), std::nullopt, std::nullopt}; }

    // Runs the search for settings as a start would. The working directory passed in is never
    // created by the fixture, so if it exists afterwards, the start has put something there.
    std::string Prepare(const odp::UserEnvironment& e) {
        return odp::PrepareSettingsFile(exe().string(), e, samples_dir().string(),
                                        (dir_ / "cwd").string());
    }

    const odp::testing::ScopedUmask umask_{022};
};

TEST_F(UserFilesTest, TheExecutablesOwnSettingsFileWinsAndNothingIsCreated) {
    WriteBytes(dir_ / "prefix/bin/odpocnik.INI", "[Limity]\r\nprestavka=5\r\n");
    EXPECT_EQ(Prepare(env()), (dir_ / "prefix/bin/odpocnik.INI").string());
    // The user's own settings and data are left out altogether: not even empty folders may appear
    // in the home.
    EXPECT_TRUE(fs::is_empty(home()));
}

TEST_F(UserFilesTest, FirstStartCreatesSettingsAndAPrivateSeededDataDir) {
    ::umask(0);  // the privacy must not depend on the user's umask
    EXPECT_EQ(Prepare(env()), user_ini().string());
    EXPECT_EQ(ReadBytes(user_ini()), "[Systemove]\r\ncesta=" + data_dir().string() + "/\r\n");
    // With the umask at 0 a folder made in the ordinary way would be open to all, so 0700 must
    // have been asked for explicitly.
    EXPECT_EQ(ModeOf(user_ini().parent_path()), 0700u);
    EXPECT_EQ(ModeOf(data_dir()), 0700u);
    for (const char* name : {"tip.odn", "aktualne.txt"}) {
        EXPECT_EQ(ReadBytes(data_dir() / name), ReadBytes(samples_dir() / name)) << name;
        // The copies have to be private in their own right and not rely on the folder round them.
        EXPECT_EQ(ModeOf(data_dir() / name), 0600u) << name;
    }
    // Only plain files are taken over from the samples.
    EXPECT_FALSE(fs::exists(data_dir() / "subfolder"));
    // Nothing is left beside the data directory.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(data_dir().parent_path()))
        ++entries;
    // The one entry is the data folder itself, so a temporary folder used while seeding would be
    // counted here.
    EXPECT_EQ(entries, 1u);
}

TEST_F(UserFilesTest, XdgVariablesNameTheFolders) {
    // The home is given as well, so its staying empty shows that the variables take precedence
    // over it.
    const odp::UserEnvironment e{home().string(), (dir_ / "conf").string(),
                                 (dir_ / "share").string()};
    EXPECT_EQ(Prepare(e), (dir_ / "conf/odpocnik/odpocnik.INI").string());
    EXPECT_EQ(ReadBytes(dir_ / "conf/odpocnik/odpocnik.INI"),
              "[Systemove]\r\ncesta=" + (dir_ / "share/odpocnik/").string() + "\r\n");
    EXPECT_TRUE(fs::exists(dir_ / "share/odpocnik/tip.odn"));
    EXPECT_TRUE(fs::is_empty(home()));
}

TEST_F(UserFilesTest, LaterStartsNeverOverwriteNorReseed) {
    // This first start creates the settings and the seeded folder that the rest of the test then
    // changes as a user would.
    Prepare(env());
    WriteBytes(data_dir() / "aktualne.txt", "my own notes\r\n");
    fs::remove(data_dir() / "tip.odn");  // the user's choice: it stays gone
    // The added section makes the file differ from what a start would write, so a silent rewrite
    // cannot go unnoticed.
    WriteBytes(user_ini(),
               "[Systemove]\r\ncesta=" + data_dir().string() + "/\r\n[Barvy]\r\nformular=3\r\n");
    const std::string settings = ReadBytes(user_ini());

    EXPECT_EQ(Prepare(env()), user_ini().string());
    EXPECT_EQ(ReadBytes(data_dir() / "aktualne.txt"), "my own notes\r\n");
    // Seeding depends on whether the folder exists, not on which files are in it, so a deleted
    // sample does not come back.
    EXPECT_FALSE(fs::exists(data_dir() / "tip.odn"));
    EXPECT_EQ(ReadBytes(user_ini()), settings);
}

TEST_F(UserFilesTest, ADirectoryTheUserMadeIsNotSeeded) {
    // The folder exists before the first start and is empty, which is still reason enough not to
    // fill it.
    fs::create_directories(data_dir());
    Prepare(env());
    EXPECT_TRUE(fs::is_empty(data_dir()));
}

TEST_F(UserFilesTest, TheDataDirectoryIsTheOneTheSettingsName) {
    // `cesta` is the value written to the settings, and `seeded` the folder a start must then
    // create from the samples.
    struct Case {
        std::string cesta;
        fs::path seeded;  // empty: nothing is created
    };
    const Case cases[] = {
        {(dir_ / "elsewhere/odp/").string(), dir_ / "elsewhere/odp"},
        {"relative/", dir_ / "cwd/relative"},
        {(dir_ / "prefix-only").string(), {}},  // a name prefix, not a folder
    };
    for (const auto& c : cases) {
        fs::create_directories(user_ini().parent_path());
        // The settings exist before the start, so it takes the data folder from them. There is no
        // Reset between the cases; each one overwrites this file and names a different folder.
        WriteBytes(user_ini(), "[Systemove]\r\ncesta=" + c.cesta + "\r\n");
        Prepare(env());
        if (c.seeded.empty()) {
            // A value without a slash at its end is put before file names as it is, so there is no
            // folder to create.
            EXPECT_FALSE(fs::exists(dir_ / "prefix-only")) << c.cesta;
        } else {
            EXPECT_TRUE(fs::exists(c.seeded / "tip.odn")) << c.cesta;
            EXPECT_EQ(ModeOf(c.seeded), 0700u) << c.cesta;
        }
        // Since the settings name another place, the default data folder must not be made as well.
        EXPECT_FALSE(fs::exists(data_dir())) << c.cesta;
    }
}

TEST_F(UserFilesTest, MissingSamplesGiveAnEmptyPrivateDirectory) {
    // An installation without samples is no error: the start goes on and the folder is still made
    // private.
    fs::remove_all(samples_dir());
    Prepare(env());
    EXPECT_TRUE(fs::is_empty(data_dir()));
    EXPECT_EQ(ModeOf(data_dir()), 0700u);
}

TEST_F(UserFilesTest, NoHomeFallsBackToTheExecutablesSettingsFile) {
    // The path returned names a file that does not exist here; reading it gives the defaults.
    EXPECT_EQ(Prepare({std::nullopt, std::nullopt, std::nullopt}),
              (dir_ / "prefix/bin/odpocnik.INI").string());
}

// Settings that cannot be made or read stop the start with the reason: the defaults would
// put the diary in whatever folder the program was started from.
TEST_F(UserFilesTest, SettingsThatCannotBeMadeOrReadAreAnError) {
    const bool root = ::geteuid() == 0;
    const std::string cyrillic = "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD";
    // `arrange` and `expected` are functions so that they run after the Reset of their own case,
    // not while the table is built. `needs_non_root` marks the cases that rest on a missing
    // permission.
    const struct {
        const char* what;
        bool needs_non_root;
        std::function<odp::UserEnvironment()> arrange;
        std::function<std::string()> expected;
    } cases[] = {
        {"the config folder lies under a file", false,
         [&] {
             // A plain file stands where a folder is needed, so nothing can be created below it.
             WriteBytes(dir_ / "file", "");
             return odp::UserEnvironment{home().string(), (dir_ / "file/conf").string(),
                                         std::nullopt};
         },
         [&] {
             return "Soubor nastavení " + (dir_ / "file/conf/odpocnik/odpocnik.INI").string() +
                    " nelze vytvořit (část cesty není složka).";
         }},
        {"a home windows-1250 cannot name", false,
         [&] {
             // The file system takes this name without trouble, but the settings file could not
             // hold the data path under it, so the start stops and does not write a path that
             // would read back differently.
             fs::create_directories(dir_ / cyrillic);
             return odp::UserEnvironment{(dir_ / cyrillic).string(), std::nullopt, std::nullopt};
         },
         [&] {
             return "Soubor nastavení " +
                    (dir_ / cyrillic / ".config/odpocnik/odpocnik.INI").string() +
                    " nelze vytvořit (jméno složky " +
                    (dir_ / cyrillic / ".local/share/odpocnik/").string() +
                    " nejde zapsat v windows-1250).";
         }},
        {"a home the user cannot write", true,
         [&] {
             // The home can still be entered and listed, but .config cannot be created in it.
             fs::permissions(home(), fs::perms::owner_read | fs::perms::owner_exec);
             return env();
         },
         [&] {
             return "Soubor nastavení " + user_ini().string() +
                    " nelze vytvořit (chybí oprávnění).";
         }},
        {"the user's settings file is a folder", false,
         [&] {
             // Something is there under the right name, so the message speaks of reading and not
             // of creating.
             fs::create_directories(user_ini());
             return env();
         },
         [&] {
             return "Soubor nastavení " + user_ini().string() +
                    " nelze přečíst (je to složka, ne soubor); bez něj není známa složka dat.";
         }},
        {"the executable's own settings file cannot be read", true,
         [&] {
             // An unreadable file beside the executable must not be passed over in favour of the
             // user's own settings.
             WriteBytes(dir_ / "prefix/bin/odpocnik.INI", "[Limity]\r\nprestavka=5\r\n");
             fs::permissions(dir_ / "prefix/bin/odpocnik.INI", fs::perms::none);
             return env();
         },
         [&] {
             return "Soubor nastavení " + (dir_ / "prefix/bin/odpocnik.INI").string() +
                    " nelze přečíst (chybí oprávnění); bez něj není známa složka dat.";
         }},
    };
    for (const auto& c : cases) {
        if (c.needs_non_root && root) continue;  // root reads and writes everything
        Reset();
        const odp::UserEnvironment e = c.arrange();
        try {
            const std::string used = Prepare(e);
            ADD_FAILURE() << c.what << ": the start went on with " << used;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.expected()) << c.what;
        }
        // Gives back the write permission one case took away, so that the folder can be filled and
        // cleared again.
        fs::permissions(home(), fs::perms::owner_all);
        // Falling back to the defaults would have used the working directory, and a data folder
        // made before the error would be left half prepared; neither may exist.
        EXPECT_FALSE(fs::exists(dir_ / "cwd")) << c.what;
        EXPECT_FALSE(fs::exists(data_dir())) << c.what;
    }
}

TEST_F(UserFilesTest, CreateSeededDataDirNeverTouchesAnExistingOne) {
    fs::create_directories(dir_ / "mine");
    WriteBytes(dir_ / "mine/tip.odn", "mine\r\n");
    // False means that nothing was created. The folder lacks one of the two samples, and that one
    // must not be added either.
    EXPECT_FALSE(odp::CreateSeededDataDir((dir_ / "mine/").string(), samples_dir().string()));
    EXPECT_EQ(ReadBytes(dir_ / "mine/tip.odn"), "mine\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "mine/aktualne.txt"));
}

// The file a start reads, found without writing anything (the diary's options use it).
class SettingsFileInUseTest : public odp::testing::TempDirTest {
protected:
    std::string Exe() const { return Path("bin/odpocnik"); }
    // The home is only named and never made, so it would turn up in the listing if the search
    // created anything.
    odp::UserEnvironment Env() const { return {Path("home"), std::nullopt, std::nullopt}; }
};

TEST_F(SettingsFileInUseTest, TheExecutablesOwnFileWinsOverTheUsersAndNothingIsCreated) {
    fs::create_directories(dir_ / "bin");
    // With no file in either place the answer is the path where the user's settings would be.
    EXPECT_EQ(odp::SettingsFileInUse(Exe(), Env()), Path("home/.config/odpocnik/odpocnik.INI"));
    Put("bin/odpocnik.INI", "[Systemove]\r\ncesta=/x/\r\n");
    EXPECT_EQ(odp::SettingsFileInUse(Exe(), Env()), Path("bin/odpocnik.INI"));
    // Only a file counts, as at a start.
    fs::remove(dir_ / "bin/odpocnik.INI");
    // A folder now has the name of the settings file, so a test for mere existence would choose it
    // wrongly.
    fs::create_directory(dir_ / "bin/odpocnik.INI");
    EXPECT_EQ(odp::SettingsFileInUse(Exe(), Env()), Path("home/.config/odpocnik/odpocnik.INI"));
    // Without a home the executable's own name is all there is; it gives the defaults.
    EXPECT_EQ(odp::SettingsFileInUse(Exe(), {}), Path("bin/odpocnik.INI"));
    // Only bin, made by the test itself, may be at the top of the test folder; a home there would
    // mean that the search had written something.
    EXPECT_EQ(Names(), (std::set<std::string>{"bin"})) << "nothing may be created";
}

}  // namespace
