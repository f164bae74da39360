// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: the profile reader, whole numbers and the defaults.
#include "core/files/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/files/ini_file.h"
#include "core/schedule/scheduled_start.h"
#include "temp_dir_test.h"

namespace {

namespace fs = std::filesystem;

// An empty `value` means the text is refused as a whole, not read up to the first bad character.
struct NumberCase {
    const char* text;
    std::optional<int32_t> value;
};

TEST(ParseWholeNumber, AcceptsDecimalAndHexadecimalWithin32Bits) {
    // Hexadecimal starts with $ or 0x and a sign goes before the prefix: $1F is 1*16+15 = 31 and
    // -$10 is -16. The range is that of a signed 32-bit number in both notations, so 0x80000000,
    // which is 2147483648, is refused instead of wrapping to a negative number. Spaces are not
    // skipped either.
    const NumberCase cases[] = {
        {"120", 120},
        {"+7", 7},
        {"-1", -1},
        {"0", 0},
        {"$1F", 31},
        {"0x3", 3},
        {"0X3", 3},
        {"$ff", 255},
        {"-$10", -16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"0x80000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {" 5", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odp::ParseWholeNumber(c.text), c.value) << "text: '" << c.text << "'";
    }
}

TEST(IniFile, NamesMatchRegardlessOfCaseAndFirstOccurrenceWins) {
    // The first prestavka, 60, wins over the 70 below it. The second [limity] header continues the
    // same section, so IMPULZ is found there. The quotes round 3 are taken off before the number
    // is read.
    const auto ini = odp::IniFile::Parse(
        "; comment\r\n[LIMITY]\r\n  Prestavka = 60 \r\nprestavka=70\r\n[limity]\r\nIMPULZ=5\n"
        "[Barvy]\nformular=\"3\"\n");
    EXPECT_EQ(ini.ReadInteger("Limity", "prestavka", 120), 60);
    EXPECT_EQ(ini.ReadInteger("limity", "impulz", 10), 5);
    EXPECT_EQ(ini.ReadInteger("Barvy", "formular", 0), 3);
    // A missing key and a missing section both give the default passed in.
    EXPECT_EQ(ini.ReadInteger("Limity", "obnoveni", 30), 30);
    EXPECT_EQ(ini.ReadInteger("Nic", "prestavka", 120), 120);
}

TEST(IniFile, KeysBeforeAnySectionAndJunkAreIgnored) {
    // The first prestavka stands before any section and must not be found, so the answer is 9 and
    // not 5. The unclosed bracket and the lone equals sign must not upset the lines after them.
    std::string junk = "prestavka=5\n\x01\x02[\n=\n[Limity\nprestavka=9\n";
    junk += std::string(300000, 'x') + "\n";
    // Added as a character because appending the literal "\0" would add nothing: it would count as
    // an empty C string.
    junk.push_back('\0');
    junk += "\nobnoveni==1\n";
    const auto ini = odp::IniFile::Parse(junk);
    EXPECT_EQ(ini.ReadInteger("Limity", "prestavka", 120), 9);
    // In obnoveni==1 the value starts after the first equals sign, so it is "=1", no number, and
    // the default of 30 applies.
    EXPECT_EQ(ini.ReadInteger("Limity", "obnoveni", 30), 30);
}

// Every test writes the same file name, so a later Write in a loop takes the place of the earlier
// settings.
class SettingsFileTest : public odp::testing::TempDirTest {
protected:
    // The settings file holding `body`, by its path.
    std::string Write(const std::string& body) {
        Put("odpocnik.INI", body);
        return Path("odpocnik.INI");
    }
};

TEST_F(SettingsFileTest, DefaultsWithoutAFile) {
    const auto s = odp::LoadSettings(Path("missing.INI"), "/home/user");
    // The working directory stands in for the missing data folder and gets a slash at its end, as
    // file names are put straight after it.
    EXPECT_EQ(s.DataDir, "/home/user/");
    EXPECT_EQ(s.BreakLength, 120);
    EXPECT_EQ(s.ExtensionSeconds, 30);
    EXPECT_EQ(s.NoticeInterval, 10);
    EXPECT_EQ(s.Patience, 3);
    EXPECT_EQ(s.FormColour, odp::colours::kSilver);
    EXPECT_FALSE(s.BreakLengthWasNegative);
    EXPECT_TRUE(s.CoverScreens);
}

TEST_F(SettingsFileTest, ValuesAsTheyAreRead) {
    const auto path = Write(
        "[Systemove]\r\ncesta=/data/odp\r\n[Limity]\r\nprestavka=0\r\nobnoveni=-4\r\n"
        "impulz=266\r\n[Deaktivace]\r\ntrpelivost=-1\r\n[Barvy]\r\nformular=$2\r\n");
    const auto s = odp::LoadSettings(path, "/cwd");
    EXPECT_EQ(s.DataDir, "/data/odp");  // a prefix: no separator is added
    // A zero break and a negative extension are taken as they are; only a negative break is
    // replaced.
    EXPECT_EQ(s.BreakLength, 0);
    EXPECT_EQ(s.ExtensionSeconds, -4);
    // Just the low byte of impulz is kept: 266 - 256 = 10.
    EXPECT_EQ(s.NoticeInterval, 10);
    // The low byte of -1 has all its bits set, which is 255.
    EXPECT_EQ(s.Patience, 255);
    EXPECT_EQ(s.FormColour, odp::colours::kMoneyGreen);
}

TEST_F(SettingsFileTest, LowByteOfPatienceAndInterval) {
    // 300 is 256 + 44, so 44 remains; 256 leaves 0. Only the first element spells out std::pair:
    // it fixes the type of the list, and the braces after it are converted to that type.
    for (const auto& [text, expected] : {std::pair{"300", 44}, {"256", 0}, {"-1", 255}, {"7", 7}}) {
        const auto s = odp::LoadSettings(
            Write(std::string("[Deaktivace]\ntrpelivost=") + text + "\n[Limity]\nimpulz=" + text),
            "/");
        EXPECT_EQ(s.Patience, expected) << text;
        EXPECT_EQ(s.NoticeInterval, expected) << text;
    }
}

TEST_F(SettingsFileTest, CoversOnlyWhenNotZero) {
    // The text is read as a number first, so $0 is zero and switches the covers off. "ano" and the
    // empty value are no numbers and fall back to the default, which is true.
    for (const auto& [text, expected] : {std::pair{"0", false},
                                         {"1", true},
                                         {"2", true},
                                         {"-1", true},
                                         {"$0", false},
                                         {"ano", true},
                                         {"", true}}) {
        const auto s = odp::LoadSettings(
            Write(std::string("[Limity]\r\nzakryt_obrazovky=") + text + "\r\n"), "/");
        EXPECT_EQ(s.CoverScreens, expected) << text;
    }
}

TEST_F(SettingsFileTest, NegativeBreakTakesTheDefault) {
    const auto s = odp::LoadSettings(Write("[Limity]\nprestavka=-30\n"), "/");
    EXPECT_EQ(s.BreakLength, 120);
    // The flag is what tells a replaced negative value from a file that never set the break, as
    // both give 120.
    EXPECT_TRUE(s.BreakLengthWasNegative);
}

TEST_F(SettingsFileTest, DataDirIsReadAsWindows1250) {
    // The byte E1 is á in windows-1250 and becomes the two UTF-8 bytes C3 A1.
    const auto s = odp::LoadSettings(Write("[Systemove]\ncesta=/home/Pozn\xE1mky/\n"), "/");
    EXPECT_EQ(s.DataDir, "/home/Pozn\xC3\xA1mky/");
}

TEST_F(SettingsFileTest, JunkGivesDefaults) {
    // The length is passed because the text holds NUL bytes; built from the pointer alone, the
    // string would end after the first two bytes.
    const auto binary = Write(std::string("\xFF\xFE\0\0[Limity]\0prestavka=5", 22));
    EXPECT_EQ(odp::LoadSettings(binary, "/x").BreakLength, 120);
}

// Only a file that is not there means the defaults. One that is there but cannot be read
// is an error: its defaults would move the diary to the working directory without a word.
TEST_F(SettingsFileTest, AFileThatIsThereButCannotBeReadIsAnError) {
    const bool root = ::geteuid() == 0;
    // `arrange` gets the full path and puts something there that is not a readable file, or leaves
    // it missing. `reason` is the Czech phrase expected in brackets in the message.
    const struct {
        const char* what;
        const char* name;
        std::function<void(const std::string&)> arrange;
        std::string reason;  // empty: the defaults apply
    } cases[] = {
        {"missing", "odpocnik.INI", [](const std::string&) {}, ""},
        {"in a missing folder", "none/odpocnik.INI", [](const std::string&) {}, ""},
        {"a folder", "odpocnik.INI", [](const std::string& p) { fs::create_directory(p); },
         "je to složka, ne soubor"},
        {"a FIFO", "odpocnik.INI", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
         "není to obyčejný soubor"},
        {"a link to nowhere", "odpocnik.INI",
         [](const std::string& p) { fs::create_symlink("gone.INI", p); },
         "odkaz vede na soubor, který není"},
        {"without read permission", "odpocnik.INI",
         [this](const std::string& p) {
             Put("odpocnik.INI", "[Limity]\r\nprestavka=5\r\n");
             ::chmod(p.c_str(), 0);
         },
         "chybí oprávnění"},
    };
    for (const auto& c : cases) {
        // Several cases use the same name for a folder, a FIFO and a link, so each needs an empty
        // test folder.
        Reset();
        const std::string path = Path(c.name);
        c.arrange(path);
        if (root && std::string(c.what) == "without read permission") continue;  // root reads all
        if (c.reason.empty()) {
            // Both loaders have to agree that a missing file means defaults.
            EXPECT_EQ(odp::LoadSettings(path, "/x").DataDir, "/x/") << c.what;
            EXPECT_EQ(odp::LoadScheduleSettings(path).BreakLength, 120) << c.what;
            continue;
        }
        const std::string expected = "Soubor nastavení " + path + " nelze přečíst (" + c.reason +
                                     "); bez něj není známa složka dat.";
        try {
            // An ordinary blocking open of a FIFO waits for a writer, so if the file type were not
            // looked at before reading, that case would hang here instead of failing.
            odp::LoadSettings(path, "/x");
            ADD_FAILURE() << c.what << ": read as if it were not there";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), expected) << c.what;
        }
        // The schedule loader reads the same file by its own call and must refuse it too, not go
        // on with a default break.
        EXPECT_THROW(odp::LoadScheduleSettings(path), std::runtime_error) << c.what;
    }
}

// An extension is looked for only in the last part of the path, so the dot in v1.2 is left alone.
// A dot that starts the name is no extension, so .hidden keeps its name and gets .INI added.
TEST(SettingsPath, ExtensionReplacedByUpperCaseIni) {
    EXPECT_EQ(odp::SettingsPathFor("/opt/odp/build/odpocnik"), "/opt/odp/build/odpocnik.INI");
    EXPECT_EQ(odp::SettingsPathFor("/opt/Odpocnik.exe"), "/opt/Odpocnik.INI");
    EXPECT_EQ(odp::SettingsPathFor("/opt/v1.2/odpocnik"), "/opt/v1.2/odpocnik.INI");
    EXPECT_EQ(odp::SettingsPathFor("/opt/.hidden"), "/opt/.hidden.INI");
}

}  // namespace
