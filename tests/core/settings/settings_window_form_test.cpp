// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window's rules: its typed fields, what it shows of a settings file the user
// keeps by hand, and saving only what changed.
#include "core/settings/settings_window_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "core/files/ini_edit.h"
#include "core/files/ini_file.h"
#include "core/files/settings.h"
#include "core/files/setup_error.h"
#include "core/schedule/schedule_window_form.h"
#include "faulty_write_ops.h"
#include "temp_dir_test.h"

namespace {

using odp::NumberKey;

// A length is typed as minutes and seconds or as bare minutes, so "1" reads as 60 seconds and not
// as one second. Refused text gives an empty optional, never a nearest allowed value.
TEST(SettingsFields, TheBreakPageTakesWhatItsLimitsAllow) {
    // The rows sit on both sides of each limit: 0:01 and 60:00 are the shortest and longest taken,
    // 0:00 and 60:01 the first refused. Hexadecimal, which the settings file may hold, is not
    // taken in the field.
    const std::pair<const char*, std::optional<int32_t>> extension[] = {
        {"0:30", 30},
        {"0:01", 1},
        {"60:00", 3600},
        {"1", 60},
        {"0:00", std::nullopt},
        {"60:01", std::nullopt},
        {"-0:30", std::nullopt},
        {"0x1E", std::nullopt},
        {"30s", std::nullopt},
    };
    for (const auto& [text, seconds] : extension) {
        EXPECT_EQ(odp::ReadField(odp::kExtensionField, text), seconds) << "\"" << text << "\"";
    }
    // The rule is held by pointer so that one table can mix fields with different limits.
    struct CountCase {
        const odp::CountRule* rule;
        const char* text;
        std::optional<int32_t> count;
    };
    // The two fields share the upper limit 255 but differ below: the notice starts at 1, while
    // patience may be 0. Spaces around a number are ignored; an empty field is refused and not
    // taken as 0.
    const CountCase counts[] = {
        {&odp::kNoticeField, "10", 10},
        {&odp::kNoticeField, " 1 ", 1},
        {&odp::kNoticeField, "255", 255},
        {&odp::kNoticeField, "0", std::nullopt},  // the remarks would wait 256 seconds
        {&odp::kNoticeField, "256", std::nullopt},
        {&odp::kNoticeField, "1:00", std::nullopt},
        {&odp::kPatienceField, "0", 0},
        {&odp::kPatienceField, "3", 3},
        {&odp::kPatienceField, "255", 255},
        {&odp::kPatienceField, "256", std::nullopt},
        {&odp::kPatienceField, "-1", std::nullopt},
        {&odp::kPatienceField, "tři", std::nullopt},
        {&odp::kPatienceField, "", std::nullopt},
    };
    for (const CountCase& c : counts) {
        EXPECT_EQ(odp::ReadCount(*c.rule, c.text), c.count) << "\"" << c.text << "\"";
    }
    // The way back from seconds to text: 90 becomes 1:30, and the seconds keep two digits.
    EXPECT_EQ(odp::FieldText(odp::kExtensionField, 30), "0:30");
    EXPECT_EQ(odp::FieldText(odp::kExtensionField, 90), "1:30");
}

// Each name with the colour a start shows for it; any other number is silver.
TEST(SettingsFields, TheColoursByTheirCzechNames) {
    // An assertion that stops the test, because entries 0 and 3 are indexed directly further down.
    ASSERT_EQ(odp::kFormColours.size(), 5u);
    const std::set<std::string_view> names = {"stříbrná", "zelená", "světle zelená", "tmavě modrá",
                                              "šedá"};
    for (std::size_t i = 0; i < odp::kFormColours.size(); ++i) {
        // The number stored in the file equals the position in the list, so reordering the list
        // would change the colour that existing files mean.
        EXPECT_EQ(odp::kFormColours[i].value, static_cast<int32_t>(i));
        EXPECT_EQ(names.count(odp::kFormColours[i].name), 1u);
    }
    EXPECT_EQ(odp::FormColourFor(odp::kFormColours[0].value), odp::colours::kSilver);
    EXPECT_EQ(odp::FormColourFor(odp::kFormColours[3].value), odp::colours::kNavy);
    // 7 and -1 lie on either side of the valid range 0 to 4.
    EXPECT_EQ(odp::FormColourName(7), "stříbrná");
    EXPECT_EQ(odp::FormColourName(-1), "stříbrná");
    EXPECT_EQ(odp::FormColourName(2), "světle zelená");
}

// One edit: the file's whole text before and after, and the section, key and value that are set
// between them.
struct EditCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(SetIniValue, ChangesOneValueAndKeepsEverythingElse) {
    // These bytes are not valid UTF-8, so the row that starts with them shows that the editor
    // passes text through without converting it.
    const std::string czech = "; Nastaven\xed pro \x9akolu\r\n";  // windows-1250
    // Replacing a value drops whatever followed it on the line, so "0x78 ; ?" becomes just 150.
    // New lines take the line end the file already uses, and CR LF when the file is empty. When
    // the last line has no line end, a key added after it gives it one and itself ends without; a
    // new section ends with one.
    const EditCase cases[] = {
        {"value replaced, CR LF kept",
         czech + "[Systemove]\r\ncesta=/d/\r\n[Limity]\r\nprestavka=120\r\nobnoveni=30\r\n",
         "Limity", "prestavka", "150",
         czech + "[Systemove]\r\ncesta=/d/\r\n[Limity]\r\nprestavka=150\r\nobnoveni=30\r\n"},
        {"names match without case, spacing kept", "[LIMITY]\n  Prestavka = 0x78 ; ?\n", "Limity",
         "prestavka", "150", "[LIMITY]\n  Prestavka = 150\n"},
        {"first occurrence, as the reader takes it",
         "[Limity]\nprestavka=1\n[Limity]\nprestavka=2\n", "Limity", "prestavka", "3",
         "[Limity]\nprestavka=3\n[Limity]\nprestavka=2\n"},
        {"a commented key is not the key", "[Rozvrh]\n;nejdelsi_cekani=60\n", "Rozvrh",
         "nejdelsi_cekani", "120", "[Rozvrh]\nnejdelsi_cekani=120\n;nejdelsi_cekani=60\n"},
        {"new key after the last entry of its section, before the next one's comment",
         "[Rozvrh]\r\nprirozena_prestavka=1\r\n\r\n; barvy\r\n[Barvy]\r\nformular=2\r\n", "Rozvrh",
         "cekat_pri_hovoru", "0",
         "[Rozvrh]\r\nprirozena_prestavka=1\r\ncekat_pri_hovoru=0\r\n\r\n; barvy\r\n[Barvy]\r\n"
         "formular=2\r\n"},
        {"new section at the end, with the file's LF", "[Limity]\nprestavka=120\n", "Rozvrh",
         "nejdelsi_cekani", "0", "[Limity]\nprestavka=120\n\n[Rozvrh]\nnejdelsi_cekani=0\n"},
        {"a last line without a line end gets one", "[Limity]\r\nprestavka=120", "Rozvrh",
         "prirozena_prestavka", "0",
         "[Limity]\r\nprestavka=120\r\n\r\n[Rozvrh]\r\nprirozena_prestavka=0\r\n"},
        {"a key after a last line without a line end", "[Rozvrh]\r\nprirozena_prestavka=1",
         "Rozvrh", "nejdelsi_cekani", "60",
         "[Rozvrh]\r\nprirozena_prestavka=1\r\nnejdelsi_cekani=60"},
        {"an empty file", "", "Limity", "prestavka", "90", "[Limity]\r\nprestavka=90\r\n"},
        {"a lone CR stays inside its line", "[Limity]\nx=a\rprestavka=5\n", "Limity", "prestavka",
         "6", "[Limity]\nx=a\rprestavka=5\nprestavka=6\n"},
    };
    for (const EditCase& c : cases) {
        const std::string after = odp::SetIniValue(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after) << c.name;
        // The result is read back through the parser, so the editor must change the very
        // occurrence the reader finds. That matters for the doubled section, and for the lone CR,
        // where the text after it must not count as a key.
        EXPECT_EQ(odp::IniFile::Parse(after).Find(c.section, c.key), c.value) << c.name;
    }
}

TEST(SettingsEdits, WriteOnlyWhatChanged) {
    odp::SettingsFileValues before;
    // Equal values give no edits at all, even though every field holds a default.
    EXPECT_TRUE(odp::EditsBetween(before, before).empty());
    odp::SettingsFileValues after = before;
    // Each field is moved off its default, because one left equal would yield no edit and its key
    // would go unchecked.
    after.BreakLength = 150;
    after.Extension = 45;
    after.NoticeInterval = 20;
    after.Patience = 0;
    after.FormColour = 3;
    after.LongestFullScreenWait = 0;
    after.Warning = 0;
    after.PostponeMinutes = 10;
    after.MostPostpones = 0;
    after.CoverScreens = false;
    after.NaturalBreak = false;
    after.WaitDuringCall = false;
    // The order is part of the check: edits come in a fixed sequence, not grouped by section, so
    // zakryt_obrazovky of Limity stands between two keys of Rozvrh. Switches are written as 0 when
    // off.
    const std::vector<std::vector<std::string>> expected = {
        {"Limity", "prestavka", "150"},
        {"Limity", "obnoveni", "45"},
        {"Limity", "impulz", "20"},
        {"Deaktivace", "trpelivost", "0"},
        {"Barvy", "formular", "3"},
        {"Rozvrh", "nejdelsi_cekani", "0"},
        {"Rozvrh", "upozorneni", "0"},
        {"Rozvrh", "odlozeni", "10"},
        {"Rozvrh", "max_odlozeni", "0"},
        {"Limity", "zakryt_obrazovky", "0"},
        {"Rozvrh", "prirozena_prestavka", "0"},
        {"Rozvrh", "cekat_pri_hovoru", "0"},
    };
    // The edits are copied into plain string lists, which can be compared in one step and are
    // printed readably when they differ.
    std::vector<std::vector<std::string>> edits;
    for (const odp::SettingsEdit& edit : odp::EditsBetween(before, after)) {
        edits.push_back({edit.section, edit.key, edit.value});
    }
    EXPECT_EQ(edits, expected);
}

// A key kept as written is written once its field is typed anew, even with the value it
// already meant; while its text stays, a change elsewhere leaves it alone.
TEST(SettingsEdits, AKeyKeptAsWrittenIsWrittenOnlyWhenTypedAnew) {
    // The entries in as_written stand beside the numeric values and do not set them: Warning keeps
    // its default 60 here, which is also what 0x3C means.
    odp::SettingsFileValues before;
    before.as_written[odp::NumberKey::Warning] = "0x3C";
    before.as_written[odp::NumberKey::Patience] = "tri";
    odp::SettingsFileValues after = before;
    after.Extension = 40;
    // Only the extension differs. The size is asserted first because a wrong count would make the
    // indexing below run past the end.
    ASSERT_EQ(odp::EditsBetween(before, after).size(), 1u);
    // Dropping the entry is how a field typed anew is told apart. The number stays 60, so
    // comparing numbers alone would miss this edit.
    after.as_written.erase(odp::NumberKey::Warning);
    const auto edits = odp::EditsBetween(before, after);
    ASSERT_EQ(edits.size(), 2u);
    // Index 1, because the extension's edit comes before the warning's. The number is written in
    // decimal, not in the old hexadecimal form.
    EXPECT_EQ(edits[1].key, "upozorneni");
    EXPECT_EQ(edits[1].value, "60");
}

// Adds nothing to its base; it gives the file tests a suite name of their own.
class SettingsFiles : public odp::testing::TempDirTest {};

TEST_F(SettingsFiles, SavingKeepsTheFileAsTheUserSetItUp) {
    // The file has no Rozvrh section and ends after Barvy, so this save has to do both kinds of
    // work: replace a value in place and append a section.
    const std::string original =
        "; M\xe9 nastaven\xed\r\n[Systemove]\r\ncesta=/tmp/d\xe1ta/\r\n\r\n[Limity]\r\n"
        "prestavka=120\r\n[Barvy]\r\nformular=3\r\n";
    Put("odpocnik.INI", original);
    // A mode that is set on purpose, so that the check after the save can tell a kept mode from
    // one given to a newly made file.
    ASSERT_EQ(::chmod(Path("odpocnik.INI").c_str(), 0640), 0);
    odp::SettingsFileValues before = odp::LoadSettingsFileValues(Path("odpocnik.INI"));
    // The key is absent from the file, so this is the default. Switching it off below is therefore
    // a real change that must be written.
    EXPECT_TRUE(before.WaitDuringCall);
    odp::SettingsFileValues after = before;
    after.BreakLength = 90;
    after.WaitDuringCall = false;
    // The last argument is a data directory for a file that has to be made. This one exists, so
    // the path must not turn up in it.
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(before, after), "/unused/");
    EXPECT_EQ(Get("odpocnik.INI"),
              "; M\xe9 nastaven\xed\r\n[Systemove]\r\ncesta=/tmp/d\xe1ta/\r\n\r\n[Limity]\r\n"
              "prestavka=90\r\n[Barvy]\r\nformular=3\r\n\r\n[Rozvrh]\r\ncekat_pri_hovoru=0\r\n");
    struct stat st = {};
    ASSERT_EQ(::stat(Path("odpocnik.INI").c_str(), &st), 0);
    // The mask strips the file type from the mode and leaves the permission bits, with the set-id
    // and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_FALSE(odp::LoadSettingsFileValues(Path("odpocnik.INI")).WaitDuringCall);
    // The directory holds just the settings file, so the save left no temporary file behind.
    EXPECT_EQ(Names(), (std::set<std::string>{"odpocnik.INI"}));
}

// A value outside its limits, or not a number, is read as the default, as a start reads it.
TEST_F(SettingsFiles, TheWarningAndThePostponesAreReadWithinTheirLimits) {
    // The lines to put under the section header, and the three numbers that must be read from
    // them.
    struct Case {
        const char* lines;
        int32_t warning, postpone_minutes, most_postpones;
    };
    // The rows mark out the limits: the warning is 0 or 10 to 600, the postpone 1 to 60 and the
    // count 0 to 10. Each key falls back alone, so 600 is kept beside two defaults. Hexadecimal is
    // taken with either prefix: 0x1E is 30 and $A is 10. The last row's number does not fit in 32
    // bits and gives the default instead of a wrapped value.
    const Case cases[] = {
        {"", 60, 5, 2},
        {"upozorneni=0\r\nodlozeni=1\r\nmax_odlozeni=0\r\n", 0, 1, 0},
        {"upozorneni=10\r\nodlozeni=60\r\nmax_odlozeni=10\r\n", 10, 60, 10},
        {"upozorneni=600\r\n", 600, 5, 2},
        {"upozorneni=9\r\nodlozeni=0\r\nmax_odlozeni=11\r\n", 60, 5, 2},
        {"upozorneni=601\r\nodlozeni=61\r\nmax_odlozeni=-1\r\n", 60, 5, 2},
        {"upozorneni=-30\r\nodlozeni=-5\r\n", 60, 5, 2},
        {"upozorneni=minuta\r\nodlozeni=5 min\r\nmax_odlozeni=dva\r\n", 60, 5, 2},
        {"upozorneni=\r\nodlozeni=\r\nmax_odlozeni=\r\n", 60, 5, 2},
        {"upozorneni=0x1E\r\nodlozeni=$A\r\nmax_odlozeni=+3\r\n", 30, 10, 3},
        {"upozorneni=99999999999\r\n", 60, 5, 2},
    };
    for (const Case& c : cases) {
        Put("odpocnik.INI", std::string("[Rozvrh]\r\n") + c.lines);
        const odp::SettingsFileValues values = odp::LoadSettingsFileValues(Path("odpocnik.INI"));
        EXPECT_EQ(values.Warning, c.warning) << c.lines;
        EXPECT_EQ(values.PostponeMinutes, c.postpone_minutes) << c.lines;
        EXPECT_EQ(values.MostPostpones, c.most_postpones) << c.lines;
    }
}

// A value the window shows unchanged is not written, so what the user wrote by hand stays,
// even where it is read as the default; a changed one replaces the key in place.
TEST_F(SettingsFiles, HandWrittenWarningAndPostponesStayAsWritten) {
    // The three lines stand for three cases: 0x3C means exactly the default 60, 99 is past the
    // limit and reads as 5, and 3 is a plain valid number.
    const std::string rozvrh = "[Rozvrh]\r\nupozorneni=0x3C\r\nodlozeni=99\r\nmax_odlozeni=3\r\n";
    Put("odpocnik.INI", "[Limity]\r\nprestavka=120\r\n" + rozvrh);
    const odp::SettingsFileValues before = odp::LoadSettingsFileValues(Path("odpocnik.INI"));
    EXPECT_EQ(before.Warning, 60);
    EXPECT_EQ(before.PostponeMinutes, 5);
    odp::SettingsFileValues after = before;
    // Only the break's length changes, so the whole Rozvrh block must come back byte for byte, 99
    // included.
    after.BreakLength = 90;
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(before, after), "/unused/");
    EXPECT_EQ(Get("odpocnik.INI"), "[Limity]\r\nprestavka=90\r\n" + rozvrh);
    // The second save is compared with what the first one left, not with the values first loaded;
    // otherwise the break's length would count as changed again.
    odp::SettingsFileValues fewer = after;
    fewer.MostPostpones = 1;
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(after, fewer), "/unused/");
    EXPECT_EQ(Get("odpocnik.INI"),
              "[Limity]\r\nprestavka=90\r\n[Rozvrh]\r\nupozorneni=0x3C\r\n"
              "odlozeni=99\r\nmax_odlozeni=1\r\n");
    EXPECT_EQ(odp::LoadSettingsFileValues(Path("odpocnik.INI")).MostPostpones, 1);
}

// The reader and the editor see the same file: a value past the first megabyte is read, and
// what a save writes there is what the next start reads.
TEST_F(SettingsFiles, ALongFileIsReadAndEditedWhole) {
    // The filler exceeds a megabyte in either meaning of the word (1,200,000 against 1,048,576),
    // and the sections that matter come after it.
    std::string comments;
    while (comments.size() < 1'200'000) comments += "; pozn\xe1mka k nastaven\xed\r\n";
    Put("odpocnik.INI", "[Systemove]\r\ncesta=/tmp/d/\r\n" + comments +
                            "[Limity]\r\nprestavka=300\r\n[Rozvrh]\r\ncekat_pri_hovoru=0\r\n");
    odp::SettingsFileValues before = odp::LoadSettingsFileValues(Path("odpocnik.INI"));
    // 300 and the switched-off wait both differ from their defaults (120 and on), so a reader that
    // stopped early would fail here.
    EXPECT_EQ(before.BreakLength, 300);
    EXPECT_FALSE(before.WaitDuringCall);
    odp::SettingsFileValues after = before;
    after.BreakLength = 90;
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(before, after), "/unused/");
    EXPECT_EQ(odp::LoadSettingsFileValues(Path("odpocnik.INI")).BreakLength, 90);
    // Read once more through the loader a start uses, so both ways of reading must agree on the
    // far value.
    EXPECT_EQ(odp::LoadSettings(Path("odpocnik.INI"), DataDir()).BreakLength, 90);
}

// The file made this way holds the data directory as well as the edit, so the next start finds its
// data.
TEST_F(SettingsFiles, AMissingFileIsMadeAsAStartMakesIt) {
    // The path lies two directories deep, and the test does not make them; the save has to.
    const std::string settings = Path("config/odpocnik/odpocnik.INI");
    odp::SettingsFileValues after;
    after.NaturalBreak = false;
    // The empty braces stand for default values as the state before, which is what a missing file
    // amounts to.
    odp::SaveSettingsEdits(settings, odp::EditsBetween({}, after), DataDir() + "data/");
    const odp::IniFile ini = odp::IniFile::Parse(Get("config/odpocnik/odpocnik.INI"));
    EXPECT_EQ(ini.Find("Systemove", "cesta"), DataDir() + "data/");
    EXPECT_EQ(ini.Find("Rozvrh", "prirozena_prestavka"), "0");
    // Nothing at all when nothing changed.
    odp::SaveSettingsEdits(Path("other.INI"), {}, DataDir());
    // An empty list of edits must not make the file, even though the path is missing just as
    // above.
    EXPECT_FALSE(std::filesystem::exists(Path("other.INI")));
}

TEST_F(SettingsFiles, AFileThatCannotBeWrittenStaysAsItWas) {
    // Each row breaks one step of the save, in the order they run: opening, writing, syncing to
    // disk and renaming. Whatever the step, the old file must survive whole.
    const odp::testing::WriteFault faults[] = {
        {"open", "odpocnik.INI", 0, EACCES},
        {"write", "odpocnik.INI", 0, ENOSPC, 5},
        {"sync", "odpocnik.INI", 0, EIO},
        {"rename", "odpocnik.INI", 0, EXDEV},
    };
    for (const odp::testing::WriteFault& fault : faults) {
        Reset();
        // The file is put back for every fault, so that one round cannot hide what another did to
        // it.
        Put("odpocnik.INI", "[Limity]\nprestavka=120\n");
        odp::testing::FaultyWriteOps ops({fault});
        odp::SettingsFileValues after;
        after.BreakLength = 60;
        try {
            odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween({}, after), DataDir(),
                                   ops);
            // Reached only when the save did not throw. It records the failure and lets the
            // remaining faults run.
            ADD_FAILURE() << "saved despite a failing " << fault.op;
        } catch (const odp::SetupError& error) {
            // Searching backwards from position 0 can match only at the start, so this checks the
            // beginning of the message and leaves the detail after it free.
            EXPECT_EQ(std::string(error.what()).rfind("Nastavení nelze uložit do souboru", 0), 0u)
                << error.what();
        }
        // Proves that the planned fault was met. Without it, a save refused for some other reason
        // would pass as well.
        EXPECT_TRUE(ops.fired()) << fault.op;
        EXPECT_EQ(Get("odpocnik.INI"), "[Limity]\nprestavka=120\n") << fault.op;
        // A half-written temporary file must be cleared away on failure too, and not only after a
        // good save.
        EXPECT_EQ(Names(), (std::set<std::string>{"odpocnik.INI"})) << fault.op;
    }
}

// What each number of the file reads as, and the text its field shows where that is not the
// reading itself: hexadecimal and signed numbers and words as written, a number the program
// reads as its default in the field's own form.
TEST_F(SettingsFiles, EachNumberIsShownAsItIsOrAsWritten) {
    using Member = int32_t odp::SettingsFileValues::*;
    // One line of a settings file, the member it fills and the number expected there, then the
    // entry and text expected in as_written.
    struct Case {
        const char* section;
        const char* line;
        Member value;
        int32_t read;
        NumberKey key;
        const char* shown;  // nullptr: the field shows the value
    };
    using V = odp::SettingsFileValues;
    // Reading and showing are separate questions. An extension of -10 is read as it stands while a
    // break of -5 becomes 120, yet both are shown as written. A warning of 5 is below the limit
    // and reads as 60, but is shown as 0:05 because that field is typed in minutes and seconds. A
    // notice of 300 needs no kept text, although the field would refuse it. Text shown in a field
    // is UTF-8, so the windows-1250 bytes are converted.
    const Case cases[] = {
        {"Limity", "prestavka=150", &V::BreakLength, 150, NumberKey::BreakLength, nullptr},
        {"Limity", "prestavka=5", &V::BreakLength, 5, NumberKey::BreakLength, nullptr},
        {"Limity", "prestavka=0x3C", &V::BreakLength, 60, NumberKey::BreakLength, "0x3C"},
        {"Limity", "prestavka=-5", &V::BreakLength, 120, NumberKey::BreakLength, "-5"},
        {"Limity", "obnoveni=45", &V::Extension, 45, NumberKey::Extension, nullptr},
        {"Limity", "obnoveni=-10", &V::Extension, -10, NumberKey::Extension, "-10"},
        {"Limity", "obnoveni=$1E", &V::Extension, 30, NumberKey::Extension, "$1E"},
        {"Limity", "obnoveni=p\xf9l minuty", &V::Extension, 30, NumberKey::Extension, "půl minuty"},
        {"Limity", "impulz=300", &V::NoticeInterval, 300, NumberKey::NoticeInterval, nullptr},
        {"Limity", "impulz=+7", &V::NoticeInterval, 7, NumberKey::NoticeInterval, "+7"},
        {"Deaktivace", "trpelivost=0", &V::Patience, 0, NumberKey::Patience, nullptr},
        {"Deaktivace", "trpelivost=tri", &V::Patience, 3, NumberKey::Patience, "tri"},
        {"Barvy", "formular=4", &V::FormColour, 4, NumberKey::FormColour, nullptr},
        {"Barvy", "formular=7", &V::FormColour, 7, NumberKey::FormColour, "7"},
        {"Barvy", "formular=0x2", &V::FormColour, 2, NumberKey::FormColour, "0x2"},
        {"Barvy", "formular=-1", &V::FormColour, -1, NumberKey::FormColour, "-1"},
        {"Rozvrh", "nejdelsi_cekani=0", &V::LongestFullScreenWait, 0, NumberKey::LongestWait,
         nullptr},
        {"Rozvrh", "nejdelsi_cekani=-1", &V::LongestFullScreenWait, 900, NumberKey::LongestWait,
         "-1"},
        {"Rozvrh", "upozorneni=5", &V::Warning, 60, NumberKey::Warning, "0:05"},
        {"Rozvrh", "upozorneni=0x3C", &V::Warning, 60, NumberKey::Warning, "0x3C"},
        {"Rozvrh", "odlozeni=61", &V::PostponeMinutes, 5, NumberKey::Postpone, "61"},
        {"Rozvrh", "odlozeni=10", &V::PostponeMinutes, 10, NumberKey::Postpone, nullptr},
        {"Rozvrh", "max_odlozeni=11", &V::MostPostpones, 2, NumberKey::MostPostpones, "11"},
        {"Rozvrh", "max_odlozeni=", &V::MostPostpones, 2, NumberKey::MostPostpones, ""},
    };
    for (const Case& c : cases) {
        Put("odpocnik.INI", std::string("[") + c.section + "]\r\n" + c.line + "\r\n");
        const V values = odp::LoadSettingsFileValues(Path("odpocnik.INI"));
        // The pointer to member is taken from the row first and then applied to the loaded values,
        // which lets one loop check every field.
        EXPECT_EQ(values.*c.value, c.read) << c.line;
        // This tests the pointer, not the text: the row with an empty value expects "" to be kept
        // and so belongs in this branch.
        if (c.shown) {
            // Exactly one entry, since keys that are missing from the file leave none.
            ASSERT_EQ(values.as_written.size(), 1u) << c.line;
            EXPECT_EQ(values.as_written.at(c.key), c.shown) << c.line;
        } else {
            // A plain decimal number that is used as it stands leaves no entry, so a later save
            // compares it by number alone.
            EXPECT_TRUE(values.as_written.empty()) << c.line;
        }
    }
    // The switch has no kept text to check, only its state: 0 is off, while 2 reads as on.
    Put("odpocnik.INI", "[Limity]\r\nzakryt_obrazovky=0\r\n");
    EXPECT_FALSE(odp::LoadSettingsFileValues(Path("odpocnik.INI")).CoverScreens);
    Put("odpocnik.INI", "[Limity]\r\nzakryt_obrazovky=2\r\n");
    EXPECT_TRUE(odp::LoadSettingsFileValues(Path("odpocnik.INI")).CoverScreens);
}

// A file kept by hand (comments, CR LF, windows-1250 text, keys in odd case, hexadecimal
// values) through one change on each page: only those values differ, byte for byte; the
// values kept as written stay; what a start reads afterwards is what was saved.
TEST_F(SettingsFiles, AFileKeptByHandIsSavedThroughEveryPageByteForByte) {
    // The literals are split where a letter from a to f follows an escaped byte. A hexadecimal
    // escape takes in every hex digit after it, so "\xe8" joined to "ebny" would no longer mean
    // one byte.
    const std::string head =
        "; Nastaven\xed Odpo\xe8n\xedku \x9akoln\xed u\xe8"
        "ebny\r\n"
        "[SYSTEMOVE]\r\nCesta=/home/ji\xf8\xed/odpo\xe8n\xedk/\r\n\r\n"
        "; d\xe9lky v sekund\xe1"
        "ch\r\n[Limity]\r\n";
    // The values mix every form: 0x78 is 120, $0A is 10, and the warning 5 is under its limit of
    // 10. Sections and keys are in odd case, one value has a comment behind it, and the last
    // section ends with a comment line.
    const std::string before_bytes = head +
                                     "PRESTAVKA = 0x78\r\nObnoveni=30\r\nimpulz=$0A\r\n"
                                     "Zakryt_Obrazovky=1\r\n\r\n[deaktivace]\r\nTrpelivost=3\r\n"
                                     "[Barvy]\r\nFORMULAR=0x0 ; st\xf8\xed"
                                     "brn\xe1\r\n"
                                     "[Rozvrh]\r\nUpozorneni=5\r\nMax_Odlozeni=2\r\n"
                                     "; konec\r\n";
    Put("odpocnik.INI", before_bytes);
    const odp::SettingsFileValues before = odp::LoadSettingsFileValues(Path("odpocnik.INI"));
    EXPECT_EQ(before.BreakLength, 120);
    EXPECT_EQ(before.NoticeInterval, 10);
    odp::SettingsFileValues after = before;
    // Four changes, each to a value that differs from the loaded one. The hexadecimal numbers and
    // the warning are not touched.
    after.Extension = 45;          // Přestávka
    after.CoverScreens = false;    // Vzhled
    after.MostPostpones = 4;       // Rozvrh
    after.WaitDuringCall = false;  // Rozvrh, a key not yet in the file
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(before, after), "/unused/");
    // The keys keep the user's own case, and the new one is put after the last entry of Rozvrh, so
    // the closing comment remains the last line.
    EXPECT_EQ(Get("odpocnik.INI"),
              head +
                  "PRESTAVKA = 0x78\r\nObnoveni=45\r\nimpulz=$0A\r\n"
                  "Zakryt_Obrazovky=0\r\n\r\n[deaktivace]\r\nTrpelivost=3\r\n"
                  "[Barvy]\r\nFORMULAR=0x0 ; st\xf8\xed"
                  "brn\xe1\r\n"
                  "[Rozvrh]\r\nUpozorneni=5\r\nMax_Odlozeni=4\r\ncekat_pri_hovoru=0\r\n"
                  "; konec\r\n");
    // The start's loader must agree with the window's. It also turns the path's windows-1250 bytes
    // into UTF-8 and finds it under the upper-case section name.
    const odp::Settings read = odp::LoadSettings(Path("odpocnik.INI"), DataDir());
    EXPECT_EQ(read.ExtensionSeconds, 45);
    EXPECT_FALSE(read.CoverScreens);
    EXPECT_EQ(read.BreakLength, 120);
    EXPECT_EQ(read.DataDir, "/home/jiří/odpočník/");
    const odp::SettingsFileValues again = odp::LoadSettingsFileValues(Path("odpocnik.INI"));
    // Saving other fields must leave the kept texts as they were, or the next save would overwrite
    // numbers the user wrote in their own form.
    EXPECT_EQ(again.as_written, before.as_written);
    EXPECT_EQ(again.MostPostpones, 4);
    // The colour chosen anew, and the warning typed anew with the value it stood for.
    odp::SettingsFileValues chosen = again;
    // A choice in the window changes the number and drops the kept text. For the warning only the
    // text is dropped: its number is already 60, because 5 was read as the default.
    chosen.FormColour = 3;
    chosen.as_written.erase(NumberKey::FormColour);
    chosen.as_written.erase(NumberKey::Warning);
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(again, chosen), "/unused/");
    // The colour line loses the comment that stood behind its value, as the whole rest of the line
    // is replaced. The warning turns from 5 into 60, the number it had been read as, while the
    // break and the notice stay in hexadecimal.
    EXPECT_EQ(Get("odpocnik.INI"),
              head +
                  "PRESTAVKA = 0x78\r\nObnoveni=45\r\nimpulz=$0A\r\n"
                  "Zakryt_Obrazovky=0\r\n\r\n[deaktivace]\r\nTrpelivost=3\r\n"
                  "[Barvy]\r\nFORMULAR=3\r\n"
                  "[Rozvrh]\r\nUpozorneni=60\r\nMax_Odlozeni=4\r\ncekat_pri_hovoru=0\r\n"
                  "; konec\r\n");
}

}  // namespace
