// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window's rules: typed fields, editing a settings file the user keeps by hand,
// the timer's drop-in and the texts about the next break.
#include "core/schedule/schedule_window_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/files/ini_edit.h"
#include "core/files/ini_file.h"
#include "core/files/settings.h"
#include "core/files/setup_error.h"
#include "faulty_write_ops.h"
#include "temp_dir_test.h"

namespace {

using odp::FieldRule;

struct FieldCase {
    const FieldRule* rule;
    const char* text;
    std::optional<int32_t> seconds;
};

TEST(ScheduleFields, AcceptOnlyWhatTheLimitsAllow) {
    const FieldCase cases[] = {
        {&odp::kIntervalField, "50", 3000},
        {&odp::kIntervalField, " 10 ", 600},
        {&odp::kIntervalField, "240", 14400},
        {&odp::kIntervalField, "9", std::nullopt},
        {&odp::kIntervalField, "241", std::nullopt},
        {&odp::kIntervalField, "50:00", std::nullopt},  // whole minutes only
        {&odp::kIntervalField, "", std::nullopt},
        {&odp::kIntervalField, "-50", std::nullopt},
        {&odp::kIntervalField, "5O", std::nullopt},
        {&odp::kIntervalField, "0x32", std::nullopt},
        {&odp::kIntervalField, "99999999999", std::nullopt},
        {&odp::kBreakField, "2:30", 150},
        {&odp::kBreakField, "2", 120},
        {&odp::kBreakField, "0:10", 10},
        {&odp::kBreakField, "0:09", std::nullopt},
        {&odp::kBreakField, "60:00", 3600},
        {&odp::kBreakField, "60:01", std::nullopt},
        {&odp::kBreakField, "1:60", std::nullopt},
        {&odp::kBreakField, "1:5", std::nullopt},
        {&odp::kBreakField, ":30", std::nullopt},
        {&odp::kBreakField, "1:30:00", std::nullopt},
        {&odp::kBreakField, "1,5", std::nullopt},
        {&odp::kWaitField, "15", 900},
        {&odp::kWaitField, "1:30", 90},
        {&odp::kWaitField, "0", std::nullopt},  // no wait is the unticked box
        {&odp::kWaitField, "241", std::nullopt},
        {&odp::kWarningField, "1:00", 60},
        {&odp::kWarningField, "0:10", 10},
        {&odp::kWarningField, "0:09", std::nullopt},
        {&odp::kWarningField, "10:00", 600},
        {&odp::kWarningField, "10:01", std::nullopt},
        {&odp::kWarningField, "2", 120},
        {&odp::kWarningField, "0", std::nullopt},  // no warning is the unticked box
        {&odp::kWarningField, "0:60", std::nullopt},
        {&odp::kPostponeField, "5", 300},
        {&odp::kPostponeField, "1", 60},
        {&odp::kPostponeField, "60", 3600},
        {&odp::kPostponeField, "0", std::nullopt},
        {&odp::kPostponeField, "61", std::nullopt},
        {&odp::kPostponeField, "5:00", std::nullopt},  // whole minutes only
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(odp::ReadField(*c.rule, c.text), c.seconds) << "\"" << c.text << "\"";
    }
}

TEST(ScheduleFields, ACountIsDigitsWithinItsLimits) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"2", 2},
        {" 0 ", 0},
        {"10", 10},
        {"11", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"2x", std::nullopt},
        {"1:00", std::nullopt},
        {"0x2", std::nullopt},
        {"99999", std::nullopt},
    };
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(odp::ReadCount(odp::kPostponeCountField, text), count) << "\"" << text << "\"";
    }
}

TEST(ScheduleFields, ShowWhatReadsBack) {
    EXPECT_EQ(odp::FieldText(odp::kIntervalField, 3000), "50");
    EXPECT_EQ(odp::FieldText(odp::kBreakField, 120), "2:00");
    EXPECT_EQ(odp::FieldText(odp::kBreakField, 65), "1:05");
    EXPECT_EQ(odp::FieldText(odp::kBreakField, 0), "0:00");
    EXPECT_EQ(odp::FieldText(odp::kWaitField, 900), "15");
    EXPECT_EQ(odp::FieldText(odp::kWaitField, 100), "1:40");
    EXPECT_EQ(odp::FieldText(odp::kWarningField, 60), "1:00");
    EXPECT_EQ(odp::FieldText(odp::kWarningField, 600), "10:00");
    EXPECT_EQ(odp::FieldText(odp::kPostponeField, 300), "5");
    for (const int32_t seconds : {10, 59, 61, 150, 3600}) {
        EXPECT_EQ(odp::ReadField(odp::kBreakField, odp::FieldText(odp::kBreakField, seconds)),
                  seconds);
    }
}

struct EditCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(SetIniValue, ChangesOneValueAndKeepsEverythingElse) {
    const std::string czech = "; Nastaven\xed pro \x9akolu\r\n";  // windows-1250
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
        EXPECT_EQ(odp::IniFile::Parse(after).Find(c.section, c.key), c.value) << c.name;
    }
}

TEST(ScheduleEdits, WriteOnlyWhatChanged) {
    odp::ScheduleFileValues before;
    EXPECT_TRUE(odp::EditsBetween(before, before).empty());
    odp::ScheduleFileValues after = before;
    after.BreakLength = 150;
    after.NaturalBreak = false;
    after.LongestFullScreenWait = 0;
    after.WaitDuringCall = false;
    after.Warning = 0;
    after.PostponeMinutes = 10;
    after.MostPostpones = 0;
    const auto edits = odp::EditsBetween(before, after);
    ASSERT_EQ(edits.size(), 7u);
    const std::pair<const char*, const char*> expected[] = {
        {"prestavka", "150"},      {"prirozena_prestavka", "0"}, {"nejdelsi_cekani", "0"},
        {"cekat_pri_hovoru", "0"}, {"upozorneni", "0"},          {"odlozeni", "10"},
        {"max_odlozeni", "0"},
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        EXPECT_EQ(edits[i].section, i == 0 ? "Limity" : "Rozvrh");
        EXPECT_EQ(edits[i].key, expected[i].first);
        EXPECT_EQ(edits[i].value, expected[i].second);
    }
}

class ScheduleFiles : public odp::testing::TempDirTest {};

TEST_F(ScheduleFiles, SavingKeepsTheFileAsTheUserSetItUp) {
    const std::string original =
        "; M\xe9 nastaven\xed\r\n[Systemove]\r\ncesta=/tmp/d\xe1ta/\r\n\r\n[Limity]\r\n"
        "prestavka=120\r\n[Barvy]\r\nformular=3\r\n";
    Put("odpocnik.INI", original);
    ASSERT_EQ(::chmod(Path("odpocnik.INI").c_str(), 0640), 0);
    odp::ScheduleFileValues before = odp::LoadScheduleFileValues(Path("odpocnik.INI"));
    EXPECT_TRUE(before.WaitDuringCall);
    odp::ScheduleFileValues after = before;
    after.BreakLength = 90;
    after.WaitDuringCall = false;
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(before, after), "/unused/");
    EXPECT_EQ(Get("odpocnik.INI"),
              "; M\xe9 nastaven\xed\r\n[Systemove]\r\ncesta=/tmp/d\xe1ta/\r\n\r\n[Limity]\r\n"
              "prestavka=90\r\n[Barvy]\r\nformular=3\r\n\r\n[Rozvrh]\r\ncekat_pri_hovoru=0\r\n");
    struct stat st = {};
    ASSERT_EQ(::stat(Path("odpocnik.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_FALSE(odp::LoadScheduleFileValues(Path("odpocnik.INI")).WaitDuringCall);
    EXPECT_EQ(Names(), (std::set<std::string>{"odpocnik.INI"}));
}

// A value outside its limits, or not a number, is read as the default, as a start reads it.
TEST_F(ScheduleFiles, TheWarningAndThePostponesAreReadWithinTheirLimits) {
    struct Case {
        const char* lines;
        int32_t warning, postpone_minutes, most_postpones;
    };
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
        const odp::ScheduleFileValues values = odp::LoadScheduleFileValues(Path("odpocnik.INI"));
        EXPECT_EQ(values.Warning, c.warning) << c.lines;
        EXPECT_EQ(values.PostponeMinutes, c.postpone_minutes) << c.lines;
        EXPECT_EQ(values.MostPostpones, c.most_postpones) << c.lines;
    }
}

// A value the window shows unchanged is not written, so what the user wrote by hand stays,
// even where it is read as the default; a changed one replaces the key in place.
TEST_F(ScheduleFiles, HandWrittenWarningAndPostponesStayAsWritten) {
    const std::string rozvrh = "[Rozvrh]\r\nupozorneni=0x3C\r\nodlozeni=99\r\nmax_odlozeni=3\r\n";
    Put("odpocnik.INI", "[Limity]\r\nprestavka=120\r\n" + rozvrh);
    const odp::ScheduleFileValues before = odp::LoadScheduleFileValues(Path("odpocnik.INI"));
    EXPECT_EQ(before.Warning, 60);
    EXPECT_EQ(before.PostponeMinutes, 5);
    odp::ScheduleFileValues after = before;
    after.BreakLength = 90;
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(before, after), "/unused/");
    EXPECT_EQ(Get("odpocnik.INI"), "[Limity]\r\nprestavka=90\r\n" + rozvrh);
    odp::ScheduleFileValues fewer = after;
    fewer.MostPostpones = 1;
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(after, fewer), "/unused/");
    EXPECT_EQ(Get("odpocnik.INI"),
              "[Limity]\r\nprestavka=90\r\n[Rozvrh]\r\nupozorneni=0x3C\r\n"
              "odlozeni=99\r\nmax_odlozeni=1\r\n");
    EXPECT_EQ(odp::LoadScheduleFileValues(Path("odpocnik.INI")).MostPostpones, 1);
}

// The reader and the editor see the same file: a value past the first megabyte is read, and
// what a save writes there is what the next start reads.
TEST_F(ScheduleFiles, ALongFileIsReadAndEditedWhole) {
    std::string comments;
    while (comments.size() < 1'200'000) comments += "; pozn\xe1mka k nastaven\xed\r\n";
    Put("odpocnik.INI", "[Systemove]\r\ncesta=/tmp/d/\r\n" + comments +
                            "[Limity]\r\nprestavka=300\r\n[Rozvrh]\r\ncekat_pri_hovoru=0\r\n");
    odp::ScheduleFileValues before = odp::LoadScheduleFileValues(Path("odpocnik.INI"));
    EXPECT_EQ(before.BreakLength, 300);
    EXPECT_FALSE(before.WaitDuringCall);
    odp::ScheduleFileValues after = before;
    after.BreakLength = 90;
    odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween(before, after), "/unused/");
    EXPECT_EQ(odp::LoadScheduleFileValues(Path("odpocnik.INI")).BreakLength, 90);
    EXPECT_EQ(odp::LoadSettings(Path("odpocnik.INI"), DataDir()).BreakLength, 90);
}

TEST_F(ScheduleFiles, AMissingFileIsMadeAsAStartMakesIt) {
    const std::string settings = Path("config/odpocnik/odpocnik.INI");
    odp::ScheduleFileValues after;
    after.NaturalBreak = false;
    odp::SaveSettingsEdits(settings, odp::EditsBetween({}, after), DataDir() + "data/");
    const odp::IniFile ini = odp::IniFile::Parse(Get("config/odpocnik/odpocnik.INI"));
    EXPECT_EQ(ini.Find("Systemove", "cesta"), DataDir() + "data/");
    EXPECT_EQ(ini.Find("Rozvrh", "prirozena_prestavka"), "0");
    // Nothing at all when nothing changed.
    odp::SaveSettingsEdits(Path("other.INI"), {}, DataDir());
    EXPECT_FALSE(std::filesystem::exists(Path("other.INI")));
}

TEST_F(ScheduleFiles, AFileThatCannotBeWrittenStaysAsItWas) {
    const odp::testing::WriteFault faults[] = {
        {"open", "odpocnik.INI", 0, EACCES},
        {"write", "odpocnik.INI", 0, ENOSPC, 5},
        {"sync", "odpocnik.INI", 0, EIO},
        {"rename", "odpocnik.INI", 0, EXDEV},
    };
    for (const odp::testing::WriteFault& fault : faults) {
        Reset();
        Put("odpocnik.INI", "[Limity]\nprestavka=120\n");
        odp::testing::FaultyWriteOps ops({fault});
        odp::ScheduleFileValues after;
        after.BreakLength = 60;
        try {
            odp::SaveSettingsEdits(Path("odpocnik.INI"), odp::EditsBetween({}, after), DataDir(),
                                   ops);
            ADD_FAILURE() << "saved despite a failing " << fault.op;
        } catch (const odp::SetupError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Nastavení nelze uložit do souboru", 0), 0u)
                << error.what();
        }
        EXPECT_TRUE(ops.fired()) << fault.op;
        EXPECT_EQ(Get("odpocnik.INI"), "[Limity]\nprestavka=120\n") << fault.op;
        EXPECT_EQ(Names(), (std::set<std::string>{"odpocnik.INI"})) << fault.op;
    }
}

TEST_F(ScheduleFiles, TheDropInSetsTheIntervalAndReadsBack) {
    const std::string dir = Path("systemd/user/odpocnik.timer.d");
    EXPECT_EQ(odp::CurrentIntervalMinutes(dir), 50);
    odp::WriteTimerDropIn(dir, 30);
    EXPECT_EQ(Get("systemd/user/odpocnik.timer.d/rozvrh.conf"), odp::TimerDropInText(30));
    EXPECT_EQ(odp::CurrentIntervalMinutes(dir), 30);
    // A manual edit sorts before ours, so ours is what the manager ends with.
    Put("systemd/user/odpocnik.timer.d/override.conf",
        "[Timer]\nOnActiveSec=\nOnActiveSec=20min\nOnUnitInactiveSec=20min\n");
    EXPECT_EQ(odp::CurrentIntervalMinutes(dir), 30);
    // One sorting after ours adds a trigger: no interval the window can show.
    Put("systemd/user/odpocnik.timer.d/zz.conf", "[Timer]\nOnCalendar=hourly\n");
    EXPECT_EQ(odp::CurrentIntervalMinutes(dir), std::nullopt);
}

// One empty assignment and the interval, in the [Timer] section; the description with it.
TEST(ScheduleDropIn, ClearsOnceThenSetsTheIntervalAndTheDescription) {
    const std::string text = odp::TimerDropInText(30);
    EXPECT_NE(text.find("\n[Unit]\nDescription=Odpočník: přestávka každých 30 minut\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n[Timer]\nOnActiveSec=\nOnActiveSec=30min\n"), std::string::npos) << text;
    std::size_t empty_assignments = 0;
    for (std::size_t at = text.find("Sec=\n"); at != std::string::npos;
         at = text.find("Sec=\n", at + 1)) {
        ++empty_assignments;
    }
    EXPECT_EQ(empty_assignments, 1u) << text;
    EXPECT_EQ(text.find("OnUnitInactiveSec"), std::string::npos) << text;
}

// As the manager reads the unit (its own OnActiveSec=50min) and then each drop-in: an empty
// assignment to any trigger clears every trigger given before it, several make several
// triggers and the earliest comes first.
TEST(ScheduleDropIn, ReadsAsTheManagerWould) {
    const std::pair<std::vector<std::string>, std::optional<int>> cases[] = {
        {{}, 50},
        {{odp::TimerDropInText(75)}, 75},
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=1h 30min\n"}, 90},
        {{"[Timer]\r\nOnActiveSec=\r\nOnActiveSec=600\r\n"}, 10},
        {{"[Timer]\nOnActiveSec=90min\n"}, 50},  // beside the unit's own
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=45s\n"}, std::nullopt},
        {{"[Timer]\nOnActiveSec=\n"}, std::nullopt},
        {{"[Unit]\nOnActiveSec=\nOnActiveSec=5min\n"}, 50},
        // The second empty assignment clears the first one's interval too.
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=50min\nOnUnitInactiveSec=\n"
          "OnUnitInactiveSec=50min\n"},
         std::nullopt},
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=20min\nOnUnitInactiveSec=\n"}, std::nullopt},
        {{"[Timer]\nOnCalendar=\nOnActiveSec=20min\n"}, 20},
        {{"[Timer]\nOnBootSec=\nOnActiveSec=20min\n"}, 20},
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=20min\nOnUnitInactiveSec=30min\n"}, std::nullopt},
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=20min\n",
          "[Timer]\nOnActiveSec=\n"
          "OnActiveSec=40min\n"},
         40},
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=20min\nOnActiveSec=40min\n"}, 20},
        {{"[Timer]\nOnActiveSec=\nOnActiveSec=soon\n"}, std::nullopt},
    };
    for (const auto& [texts, minutes] : cases) {
        EXPECT_EQ(odp::IntervalFromDropIns(texts), minutes) << (texts.empty() ? "" : texts[0]);
    }
}

TEST(NextBreak, FromEitherClockAndInCzech) {
    constexpr int64_t kNowRealtime = 1'800'000'000'000'000;
    constexpr int64_t kNowMonotonic = 5'000'000'000;
    EXPECT_EQ(odp::NextElapseRealtimeUs(0, 0, kNowRealtime, kNowMonotonic), std::nullopt);
    EXPECT_EQ(odp::NextElapseRealtimeUs(UINT64_MAX, UINT64_MAX, kNowRealtime, kNowMonotonic),
              std::nullopt);
    EXPECT_EQ(odp::NextElapseRealtimeUs(0, kNowMonotonic + 60'000'000, kNowRealtime, kNowMonotonic),
              kNowRealtime + 60'000'000);
    EXPECT_EQ(odp::NextElapseRealtimeUs(kNowRealtime + 10, kNowMonotonic + 60'000'000, kNowRealtime,
                                        kNowMonotonic),
              kNowRealtime + 10);
    EXPECT_EQ(odp::NextBreakText(0, 1, 1, 14, 35), "Příští přestávka: dnes v 14:35");
    EXPECT_EQ(odp::NextBreakText(1, 2, 1, 8, 5), "Příští přestávka: zítra v 8:05");
    EXPECT_EQ(odp::NextBreakText(3, 4, 1, 0, 0), "Příští přestávka: 4. 1. v 0:00");
}

}  // namespace
