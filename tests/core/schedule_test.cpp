// SPDX-License-Identifier: GPL-3.0-or-later
// A scheduled start's decision: each case is a run of looks at the session, the facts and
// the milliseconds since the start at each look, and the step expected after it.
#include "core/schedule.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_dir_test.h"

namespace {

using odp::ScheduledStart;
using odp::ScheduledStep;
using odp::ScheduleSettings;
using odp::SessionFacts;
using Step = ScheduledStep;

// An empty optional means that the source gave no answer, which is not the same as false. An
// unknown lock state neither makes the user away nor ends a wait: in the idle cases below the wait
// goes on until the idle time drops.
constexpr std::optional<bool> kUnknownLock;
// An unknown idle time never counts as away on its own: with an unknown lock the start goes ahead,
// and only a known lock makes the session away.
constexpr std::optional<int64_t> kUnknownIdle;

// The braces fill SessionFacts by position, so the order here must follow its fields. The two
// flags are both bool, and swapping them would still compile. They default to false so that a case
// names them only when they matter.
SessionFacts Facts(std::optional<bool> locked, std::optional<int64_t> idle_ms,
                   bool full_screen = false, bool open = false) {
    return {locked, idle_ms, full_screen, open};
}

// The elapsed time counts from the scheduled start, not from the look before, and is separate from
// the idle time inside the facts.
struct Look {
    SessionFacts facts;
    int64_t elapsed_ms;
    Step expected;
};

// The looks of one case go to the same object in order, so a later expectation may depend on what
// an earlier look decided.
struct Case {
    const char* name;
    ScheduleSettings settings;
    std::vector<Look> looks;
};

// Step names are compared instead of raw values so that a failure prints a readable word. A new
// step needs its own case here, or it would come out as "?".
const char* Name(Step step) {
    switch (step) {
        case Step::Start:
            return "Start";
        case Step::WaitAway:
            return "WaitAway";
        case Step::WaitBusy:
            return "WaitBusy";
        case Step::End:
            return "End";
    }
    return "?";
}

// Taken together, the rows fix the order of the rules: already open comes first, then away, then
// busy, and otherwise the break starts. WaitAway and WaitBusy may still change at a later look,
// while Start and End are final.
TEST(ScheduledStart, DecidesFromTheSession) {
    const ScheduleSettings defaults{};  // 120 s break, both rules on, 900 s wait
    ScheduleSettings no_natural_break = defaults;
    no_natural_break.NaturalBreak = false;
    ScheduleSettings no_wait = defaults;
    // Zero switches the full-screen rule off, so a full-screen window then starts the break at
    // once.
    no_wait.LongestFullScreenWait = 0;
    ScheduleSettings short_wait = defaults;
    // Settings are in seconds and looks in milliseconds: with 5 here, a look at 4,999 still waits
    // and one at 5,000 starts.
    short_wait.LongestFullScreenWait = 5;
    ScheduleSettings empty_break = defaults;
    // With a length of zero, any idle time would reach the break length, so this value must not
    // make the user away, even after an hour without input.
    empty_break.BreakLength = 0;

    // The edges are exact: 119,999 ms idle is short of a 120 s break and 120,000 ms is away. A
    // busy wait runs from the first busy look, so with a 5 s limit and a first look at 1,000 it
    // ends at 6,000, not at 5,000.
    const Case cases[] = {
        // Otherwise: the break as today.
        {"active", defaults, {{Facts(false, 1'000), 0, Step::Start}}},
        {"no source answers", defaults, {{Facts(kUnknownLock, kUnknownIdle), 0, Step::Start}}},
        {"idle just short of the break", defaults, {{Facts(false, 119'999), 0, Step::Start}}},
        {"a zero-length break makes no one away",
         empty_break,
         {{Facts(false, 3'600'000), 0, Step::Start}}},
        // Away, then back: ends without a break.
        {"locked, then unlocked",
         defaults,
         {{Facts(true, 5'000), 0, Step::WaitAway},
          {Facts(true, 9'000), 4'000, Step::WaitAway},
          {Facts(false, 9'500), 8'000, Step::End}}},
        {"locked with no idle clock, then unlocked",
         defaults,
         {{Facts(true, kUnknownIdle), 0, Step::WaitAway},
          {Facts(false, kUnknownIdle), 2'000, Step::End}}},
        {"idle for the break length, then input",
         defaults,
         {{Facts(false, 120'000), 0, Step::WaitAway},
          {Facts(kUnknownLock, 122'000), 2'000, Step::WaitAway},
          {Facts(kUnknownLock, 124'000), 4'000, Step::WaitAway},
          {Facts(kUnknownLock, 300), 6'000, Step::End}}},
        {"idle, locked meanwhile, then unlocked",
         defaults,
         {{Facts(false, 200'000), 0, Step::WaitAway},
          {Facts(true, 202'000), 2'000, Step::WaitAway},
          {Facts(true, 500), 4'000, Step::WaitAway},  // input to the lock screen
          {Facts(false, 800), 6'000, Step::End}}},
        {"the rule off: locked or idle starts the break",
         no_natural_break,
         {{Facts(true, 3'600'000), 0, Step::Start}}},
        // Busy: held back until the window goes, at most the longest wait.
        {"full screen, then gone",
         defaults,
         {{Facts(false, 100, true), 0, Step::WaitBusy},
          {Facts(false, 2'100, true), 2'000, Step::WaitBusy},
          {Facts(false, 4'100, false), 4'000, Step::Start}}},
        {"full screen for longer than the wait",
         short_wait,
         {{Facts(false, 100, true), 0, Step::WaitBusy},
          {Facts(false, 100, true), 4'999, Step::WaitBusy},
          {Facts(false, 100, true), 5'000, Step::Start}}},
        {"the wait measured from the first busy look",
         short_wait,
         {{Facts(false, 100, true), 1'000, Step::WaitBusy},
          {Facts(false, 100, true), 5'999, Step::WaitBusy},
          {Facts(false, 100, true), 6'000, Step::Start}}},
        {"no wait: a full-screen window changes nothing",
         no_wait,
         {{Facts(false, 100, true), 0, Step::Start}}},
        {"away comes before busy", defaults, {{Facts(true, 100, true), 0, Step::WaitAway}}},
        {"busy, then away, then back",
         defaults,
         {{Facts(false, 100, true), 0, Step::WaitBusy},
          {Facts(false, 120'000, true), 120'000, Step::WaitAway},
          {Facts(false, 200, true), 122'000, Step::End}}},
        // Already open: ends at once, whatever else holds.
        {"already open", defaults, {{Facts(false, 100, false, true), 0, Step::End}}},
        {"already open while locked", defaults, {{Facts(true, 100, false, true), 0, Step::End}}},
        {"opened from the menu during a busy wait",
         defaults,
         {{Facts(false, 100, true), 0, Step::WaitBusy},
          {Facts(false, 100, true, true), 2'000, Step::End}}},
        // A decision once taken stays.
        {"started stays started",
         defaults,
         {{Facts(false, 100), 0, Step::Start}, {Facts(true, 100, true, true), 2'000, Step::Start}}},
        {"ended stays ended",
         defaults,
         {{Facts(false, 100, false, true), 0, Step::End}, {Facts(false, 100), 2'000, Step::End}}},
    };
    for (const Case& c : cases) {
        // Next remembers earlier looks, so each case needs an object of its own; a shared one
        // would stay at the first Start or End.
        ScheduledStart start(c.settings);
        for (std::size_t i = 0; i < c.looks.size(); ++i) {
            const Look& look = c.looks[i];
            // A mismatch does not stop the loop, so one wrong step may bring further failures in
            // the later looks of the same case.
            EXPECT_STREQ(Name(start.Next(look.facts, look.elapsed_ms)), Name(look.expected))
                << c.name << ", look " << i;
        }
    }
}

class ScheduleSettingsTest : public odp::testing::TempDirTest {};

// Section and key names match in any case. Each field falls back by itself, so one section may be
// absent while the other is used.
TEST_F(ScheduleSettingsTest, ReadsTheSectionAndDefaultsWithoutIt) {
    struct SettingsCase {
        const char* file;
        bool natural_break;
        int32_t wait;
        int32_t break_length;
    };
    // Zero is a real value for the wait and is kept, while negative numbers give the defaults, 900
    // and 120. The last row is hexadecimal: $3C is 3 x 16 + 12 = 60.
    const SettingsCase cases[] = {
        {"", true, 900, 120},
        {"[Limity]\r\nprestavka=300\r\n", true, 900, 300},
        {"[Rozvrh]\r\nprirozena_prestavka=0\r\nnejdelsi_cekani=5\r\n", false, 5, 120},
        {"[ROZVRH]\r\nPrirozena_Prestavka=1\r\nnejdelsi_cekani=0\r\n", true, 0, 120},
        {"[Rozvrh]\r\nnejdelsi_cekani=-3\r\n[Limity]\r\nprestavka=-1\r\n", true, 900, 120},
        {"[Rozvrh]\r\nnejdelsi_cekani=$3C\r\n", true, 60, 120},
    };
    for (const SettingsCase& c : cases) {
        // The same file name is used in each pass, so the new text must be in place before the
        // settings are loaded.
        Put("odpocnik.INI", c.file);
        const ScheduleSettings s = odp::LoadScheduleSettings(Path("odpocnik.INI"));
        EXPECT_EQ(s.NaturalBreak, c.natural_break) << c.file;
        EXPECT_EQ(s.LongestFullScreenWait, c.wait) << c.file;
        EXPECT_EQ(s.BreakLength, c.break_length) << c.file;
    }
    // A file that does not exist is a different path from the empty file in the first row, and
    // must give the same defaults.
    const ScheduleSettings missing = odp::LoadScheduleSettings(Path("none.INI"));
    EXPECT_TRUE(missing.NaturalBreak);
    EXPECT_EQ(missing.LongestFullScreenWait, 900);
}

}  // namespace
