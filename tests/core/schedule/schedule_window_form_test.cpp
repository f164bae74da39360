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

// Checks the schedule window's text rules and its timer file without opening a window. Typed text
// goes through ReadField or ReadCount and comes back as seconds or a count, with an empty optional
// for a refusal; FieldText goes the other way. The interval is written as a drop-in for the
// systemd timer and read back by the manager's own merging rules. The last test turns a timer's
// next elapse into a time of day and a sentence.
struct FieldCase {
    const FieldRule* rule;
    const char* text;
    std::optional<int32_t> seconds;
};

// A bare number means minutes in each of these fields, so "2" is 120 s for a break. Break, wait
// and warning also take minutes:seconds, with two digits below 60 after the colon. The rows sit on
// both sides of the limits: the interval takes 10 to 240 minutes, the break 10 s to 60 minutes,
// the warning 10 s to 10 minutes. "5O" ends in a letter, not a zero.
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
        // Comparing optionals checks refusal and value at once: a refused text must give nullopt,
        // not 0 or the nearest limit.
        EXPECT_EQ(odp::ReadField(*c.rule, c.text), c.seconds) << "\"" << c.text << "\"";
    }
}

// Here 0 is a valid answer, unlike in the time fields, and the top is 10. Blanks around the digits
// are ignored.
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

// The break and warning fields show seconds even when they are zero, but the wait shows whole
// minutes bare: 900 s is "15", while 100 s becomes "1:40". FieldText does not apply the limits, so
// a break of 0 s still has a text although ReadField would refuse it.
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
    // The round trip takes both limits of the break, 10 and 3600, and the values on either side of
    // a full minute, where padding or carrying could go wrong.
    for (const int32_t seconds : {10, 59, 61, 150, 3600}) {
        EXPECT_EQ(odp::ReadField(odp::kBreakField, odp::FieldText(odp::kBreakField, seconds)),
                  seconds);
    }
}

class ScheduleFiles : public odp::testing::TempDirTest {};

TEST_F(ScheduleFiles, TheDropInSetsTheIntervalAndReadsBack) {
    const std::string dir = Path("systemd/user/odpocnik.timer.d");
    // Nothing has been written to the folder yet, so the answer is the 50 minutes of the timer
    // unit itself.
    EXPECT_EQ(odp::CurrentIntervalMinutes(dir), 50);
    // The test creates no folder beforehand; the nested path has to come into being with the
    // write.
    odp::WriteTimerDropIn(dir, 30);
    EXPECT_EQ(Get("systemd/user/odpocnik.timer.d/rozvrh.conf"), odp::TimerDropInText(30));
    EXPECT_EQ(odp::CurrentIntervalMinutes(dir), 30);
    // A manual edit sorts before ours, so ours is what the manager ends with.
    Put("systemd/user/odpocnik.timer.d/override.conf",
        "[Timer]\nOnActiveSec=\nOnActiveSec=20min\nOnUnitInactiveSec=20min\n");
    // The files are merged in name order. The empty OnActiveSec= at the head of rozvrh.conf wipes
    // both 20-minute triggers from override.conf and leaves 30.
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
    // The clearing line must stand directly before the interval. Without it the unit's own 50
    // minutes would stay as a second trigger and win over any longer interval.
    EXPECT_NE(text.find("\n[Timer]\nOnActiveSec=\nOnActiveSec=30min\n"), std::string::npos) << text;
    std::size_t empty_assignments = 0;
    // "Sec=" followed at once by a line end matches an empty assignment but not
    // "OnActiveSec=30min".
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
    // Each row lists the drop-in texts in the order they are read, on top of the unit's 50
    // minutes. A bare 600 is in seconds, hence 10 minutes. A result that is no whole number of
    // minutes, such as 45s, or that leaves no trigger gives nullopt, as does an added
    // OnUnitInactiveSec interval. Lines under [Unit] do not count.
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
        // The first row has no texts, and indexing an empty vector is undefined, so the label
        // falls back to an empty string.
        EXPECT_EQ(odp::IntervalFromDropIns(texts), minutes) << (texts.empty() ? "" : texts[0]);
    }
}

TEST(NextBreak, FromEitherClockAndInCzech) {
    constexpr int64_t kNowRealtime = 1'800'000'000'000'000;
    constexpr int64_t kNowMonotonic = 5'000'000'000;
    // Both 0 and UINT64_MAX stand for "no elapse set" on a clock; with neither clock set there is
    // no next break.
    EXPECT_EQ(odp::NextElapseRealtimeUs(0, 0, kNowRealtime, kNowMonotonic), std::nullopt);
    EXPECT_EQ(odp::NextElapseRealtimeUs(UINT64_MAX, UINT64_MAX, kNowRealtime, kNowMonotonic),
              std::nullopt);
    // A monotonic time is carried over by its distance from now: 60,000,000 µs ahead on that clock
    // is 60 s after the realtime now.
    EXPECT_EQ(odp::NextElapseRealtimeUs(0, kNowMonotonic + 60'000'000, kNowRealtime, kNowMonotonic),
              kNowRealtime + 60'000'000);
    // With both clocks set, the realtime elapse 10 µs ahead is the answer, not the monotonic one
    // 60 s ahead.
    EXPECT_EQ(odp::NextElapseRealtimeUs(kNowRealtime + 10, kNowMonotonic + 60'000'000, kNowRealtime,
                                        kNowMonotonic),
              kNowRealtime + 10);
    // The arguments are days ahead, day, month, hour and minute. Days 0 and 1 have their own words
    // and ignore the date; 3 days ahead prints it. Minutes are padded to two digits, hours are
    // not.
    EXPECT_EQ(odp::NextBreakText(0, 1, 1, 14, 35), "Příští přestávka: dnes v 14:35");
    EXPECT_EQ(odp::NextBreakText(1, 2, 1, 8, 5), "Příští přestávka: zítra v 8:05");
    EXPECT_EQ(odp::NextBreakText(3, 4, 1, 0, 0), "Příští přestávka: 4. 1. v 0:00");
}

}  // namespace
