// SPDX-License-Identifier: GPL-3.0-or-later
// A scheduled start's decision: each case is a run of looks at the session, the facts and
// the milliseconds since the start at each look, and the step expected after it.
#include "core/schedule/scheduled_start.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_dir_test.h"

namespace {

using odp::ScheduledStart;
using odp::ScheduledStep;
using odp::ScheduleSettings;
using odp::SessionFacts;
using Step = ScheduledStep;

// Drives the state machine that decides when a scheduled break starts, is warned of, waits or is
// dropped. Each case makes one ScheduledStart and feeds it session facts with a time in
// milliseconds, so hours of waiting are tested without a clock or a desktop. The first table
// leaves out the warning, and the second adds the user's answers to it. After them come the
// settings file that supplies the limits and WhyBusy, which names the reason for a wait.
constexpr std::optional<bool> kUnknownLock;
// An empty optional means that no source answered, which differs from "unlocked" or "0 ms idle".
constexpr std::optional<int64_t> kUnknownIdle;

SessionFacts Facts(std::optional<bool> locked, std::optional<int64_t> idle_ms,
                   bool full_screen = false, bool open = false) {
    // The values fill SessionFacts by position: lock, idle time, full screen, open break window.
    // The last two are both bool, so swapping them in the struct would compile and silently change
    // the cases. The activity flags keep their defaults.
    return {locked, idle_ms, full_screen, open};
}

// Another application's activity, with the user's input idle_ms ago.
enum class Busy { Call, Share, Inhibit, Quiet };
// The session is unlocked with input 100 ms ago unless a case says otherwise, so the one flag set
// here is what decides.
SessionFacts Activity(Busy what, int64_t idle_ms = 100) {
    SessionFacts facts = Facts(false, idle_ms);
    facts.Call = what == Busy::Call;
    facts.ScreenShared = what == Busy::Share;
    facts.IdleInhibited = what == Busy::Inhibit;
    facts.DoNotDisturb = what == Busy::Quiet;
    return facts;
}

// elapsed_ms counts from the start of the run, not from the previous look.
struct Look {
    SessionFacts facts;
    int64_t elapsed_ms;
    Step expected;
};

// The looks go in order to the same ScheduledStart, so the step expected of one can depend on
// those before it.
struct Case {
    const char* name;
    ScheduleSettings settings;
    std::vector<Look> looks;
};

// Names make a failed comparison readable. There is no default label, so a compiler that checks
// enum switches can point out a step added later and not named here.
const char* Name(Step step) {
    switch (step) {
        case Step::Start:
            return "Start";
        case Step::Warn:
            return "Warn";
        case Step::Postponed:
            return "Postponed";
        case Step::WaitAway:
            return "WaitAway";
        case Step::WaitBusy:
            return "WaitBusy";
        case Step::End:
            return "End";
    }
    // Reached just for a value outside the enumerators; it keeps the function from ending without
    // a return.
    return "?";
}

// The cases show the order of the checks: an open break window ends the run first, then being away
// counts, then being busy. Away means locked, or idle for at least the break length: 119,999 ms
// still starts a 120 s break, while 120,000 ms waits for the user's return. That return ends the
// run without a break, because the absence was the break.
TEST(ScheduledStart, DecidesFromTheSession) {
    // 120 s break, both rules on, 900 s wait, and no warning: "Start" is the moment the
    // warning would begin.
    ScheduleSettings defaults{};
    // With 0 there is no Warn step, and the first look with nothing in the way goes straight to
    // Start.
    defaults.WarningSeconds = 0;
    ScheduleSettings no_natural_break = defaults;
    // With this rule off neither a lock nor idle time counts as away, so an hour's idleness in a
    // locked session still gets the break.
    no_natural_break.NaturalBreak = false;
    ScheduleSettings no_wait = defaults;
    // Zero turns off waiting for every kind of busyness, calls as well as full screen.
    no_wait.LongestFullScreenWait = 0;
    ScheduleSettings short_wait = defaults;
    // In seconds, while looks are in milliseconds. The bound is reached at equality: with the
    // first busy look at 0 the step is WaitBusy at 4,999 and Start at 5,000. With the first busy
    // look at 1,000 the same wait runs to 6,000.
    short_wait.LongestFullScreenWait = 5;
    ScheduleSettings empty_break = defaults;
    // If a zero length were used as the idle threshold, any idle time would reach it and no break
    // would ever start.
    empty_break.BreakLength = 0;
    ScheduleSettings no_call_wait = defaults;
    // This switch covers calls, screen sharing, a held-off idle state and do not disturb together.
    // Full screen is outside it and still waits. Idle time in a call then counts as absence again.
    no_call_wait.WaitDuringCall = false;

    // Idle time is not absence during a call, a share or a film, since those take no input; do not
    // disturb gives no such exception. While the screen is locked, fresh input alone does not end
    // the absence: the row with 500 ms idle and the lock still on stays WaitAway until the unlock.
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
        // Busy with another application: the same wait, the same bound.
        {"a call, then it ends",
         defaults,
         {{Activity(Busy::Call), 0, Step::WaitBusy},
          {Activity(Busy::Call), 2'000, Step::WaitBusy},
          {Facts(false, 2'100), 4'000, Step::Start}}},
        {"a screen share", defaults, {{Activity(Busy::Share), 0, Step::WaitBusy}}},
        {"a film that holds the desktop awake",
         defaults,
         {{Activity(Busy::Inhibit), 0, Step::WaitBusy}}},
        {"do not disturb", defaults, {{Activity(Busy::Quiet), 0, Step::WaitBusy}}},
        {"a call that never ends gets the break after the longest wait",
         short_wait,
         {{Activity(Busy::Call), 0, Step::WaitBusy},
          {Activity(Busy::Call), 4'999, Step::WaitBusy},
          {Activity(Busy::Call), 5'000, Step::Start}}},
        {"one wait across a call that turns into a share",
         short_wait,
         {{Activity(Busy::Call), 0, Step::WaitBusy},
          {Activity(Busy::Share), 3'000, Step::WaitBusy},
          {Activity(Busy::Share), 5'000, Step::Start}}},
        {"calls off: the call changes nothing",
         no_call_wait,
         {{Activity(Busy::Call), 0, Step::Start}}},
        {"calls off: nor do a share, a film or do not disturb",
         no_call_wait,
         {{Activity(Busy::Share), 0, Step::Start}}},
        {"calls off: full screen still waits",
         no_call_wait,
         {{Facts(false, 100, true), 0, Step::WaitBusy}}},
        {"no wait at all: a call changes nothing",
         no_wait,
         {{Activity(Busy::Call), 0, Step::Start}}},
        // Listening in a call or watching a film takes no input and is no break.
        {"idle in a call is not away",
         defaults,
         {{Activity(Busy::Call, 600'000), 0, Step::WaitBusy}}},
        {"idle while sharing is not away",
         defaults,
         {{Activity(Busy::Share, 600'000), 0, Step::WaitBusy}}},
        {"idle during a film is not away",
         defaults,
         {{Activity(Busy::Inhibit, 600'000), 0, Step::WaitBusy}}},
        {"idle with do not disturb is away",
         defaults,
         {{Activity(Busy::Quiet, 600'000), 0, Step::WaitAway}}},
        {"calls off: idle in a call is away",
         no_call_wait,
         {{Activity(Busy::Call, 600'000), 0, Step::WaitAway}}},
        {"locked in a call is away",
         defaults,
         {{[] {
               // Activity builds an unlocked session, so the lock is added by hand. It wins over
               // the call: a call excuses missing input but not a locked screen.
               SessionFacts f = Activity(Busy::Call);
               f.Locked = true;
               return f;
           }(),
           0, Step::WaitAway}}},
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
        // A new object for each case, because it remembers the wait used so far and any final
        // step. One that had reached Start or End would answer the same for all later cases.
        ScheduledStart start(c.settings);
        for (std::size_t i = 0; i < c.looks.size(); ++i) {
            const Look& look = c.looks[i];
            // Next both moves the state on and returns the step, so it is called once per look.
            EXPECT_STREQ(Name(start.Next(look.facts, look.elapsed_ms)), Name(look.expected))
                << c.name << ", look " << i;
        }
    }
}

// With a warning: each event is a look or the user's answer to the warning, at the
// milliseconds since the start; an answer says whether it was taken.
enum class Event { Look, Postpone, BreakNow };
// Marks an event whose remaining time is not checked. It has to differ from kNoTimedChange, which
// is itself an expected result.
constexpr int64_t kUnchecked = -2;
// Stands in for the empty optional from UntilTimedChangeMs, so that a row can hold a plain number.
constexpr int64_t kNoTimedChange = -1;
// For an answer, expected is the step that Next gives at the same millisecond after the answer has
// been handed over. The two defaulted fields come last so that most looks can leave them out.
struct WarningEvent {
    Event event;
    SessionFacts facts;
    int64_t elapsed_ms;
    Step expected;
    bool taken = true;                    // for an answer
    int64_t until_timed_ms = kUnchecked;  // UntilTimedChangeMs afterwards
};

// Time decides the steps here. A warning runs 60 s from the look that began it and a postpone 300
// s from the answer: postponed at 10,000 ms, the run is Postponed until 309,999 and warns again at
// 310,000. During a postpone just an opened break window is noticed, not a call. A warning broken
// off by a call starts again at full length, so one renewed at 30,000 leads to the break at
// 90,000.
TEST(ScheduledStart, WarnsAndIsPostponed) {
    const ScheduleSettings defaults{};  // warns 60 s ahead, 5-minute postpones, two of them
    ScheduleSettings no_warning = defaults;
    no_warning.WarningSeconds = 0;
    ScheduleSettings no_postpone = defaults;
    // The warning still runs its full 60 s; it is the Postpone answer that is refused.
    no_postpone.MostPostpones = 0;
    ScheduleSettings tight = defaults;  // a 5-s wait, 10-s warnings, one 1-minute postpone
    // Small limits let the bound be reached in a few events. The longest wait is one allowance for
    // the whole run, not one for each call. Once 5 s are used up, the call no longer holds the
    // warning back, not even after the postpone: answered at 6,000 ms, it warns again at 66,000
    // and starts at 76,000.
    tight.LongestFullScreenWait = 5;
    tight.WarningSeconds = 10;
    tight.PostponeMinutes = 1;
    tight.MostPostpones = 1;
    const SessionFacts active = Facts(false, 100);
    const SessionFacts call = Activity(Busy::Call);
    const SessionFacts locked = Facts(true, 100);
    const SessionFacts open = Facts(false, 100, false, true);
    constexpr auto L = Event::Look;
    constexpr auto P = Event::Postpone;

    // WaitBusy and WaitAway report no timed change, so their end is found by looking again; Warn
    // and Postponed report the milliseconds left. A refused Postpone changes nothing: after the
    // third one at 630,000 the warning from 620,000 still ends at 680,000. Time spent in a warning
    // that a call cuts short is charged to the wait, so calls that come and go cannot put the
    // break off without end.
    const struct {
        const char* name;
        ScheduleSettings settings;
        std::vector<WarningEvent> events;
    } cases[] = {
        {"the warning, then the break",
         defaults,
         {{L, active, 0, Step::Warn, true, 60'000},
          {L, active, 59'999, Step::Warn, true, 1},
          {L, active, 60'000, Step::Start}}},
        {"locked during the warning: the natural break",
         defaults,
         {{L, active, 0, Step::Warn},
          {L, locked, 20'000, Step::WaitAway, true, kNoTimedChange},
          {L, Facts(false, 300), 90'000, Step::End}}},
        {"idle for the break length during the warning",
         defaults,
         {{L, Facts(false, 100'000), 0, Step::Warn},
          {L, Facts(false, 130'000), 30'000, Step::WaitAway},
          {L, Facts(false, 200), 32'000, Step::End}}},
        {"a call begun during the warning waits, then a new warning",
         defaults,
         {{L, active, 0, Step::Warn},
          {L, call, 10'000, Step::WaitBusy, true, kNoTimedChange},
          {L, call, 20'000, Step::WaitBusy},
          {L, active, 30'000, Step::Warn, true, 60'000},
          {L, active, 89'999, Step::Warn},
          {L, active, 90'000, Step::Start}}},
        {"postponed twice, then only the break",
         defaults,
         {{L, active, 0, Step::Warn},
          {P, active, 10'000, Step::Postponed, true, 300'000},
          {L, call, 200'000, Step::Postponed},  // nothing is looked at meanwhile
          {L, active, 309'999, Step::Postponed, true, 1},
          {L, active, 310'000, Step::Warn},
          {P, active, 320'000, Step::Postponed},
          {L, active, 620'000, Step::Warn},
          {P, active, 630'000, Step::Warn, false},
          {L, active, 680'000, Step::Start}}},
        {"the break at once from the warning",
         defaults,
         {{L, active, 0, Step::Warn},
          {Event::BreakNow, active, 5'000, Step::Start},
          {L, call, 7'000, Step::Start}}},
        {"no answer outside a warning",
         defaults,
         {{L, call, 0, Step::WaitBusy},
          {P, call, 1'000, Step::WaitBusy, false},
          {Event::BreakNow, call, 1'000, Step::WaitBusy, false}}},
        {"no warning: the break at once, nothing to postpone",
         no_warning,
         {{L, active, 0, Step::Start, true, kNoTimedChange}, {P, active, 0, Step::Start, false}}},
        {"no postpones allowed",
         no_postpone,
         {{L, active, 0, Step::Warn},
          {P, active, 1'000, Step::Warn, false},
          {L, active, 60'000, Step::Start}}},
        {"away when the postpone is up",
         defaults,
         {{L, active, 0, Step::Warn},
          {P, active, 1'000, Step::Postponed},
          {L, Facts(false, 250'000), 301'000, Step::WaitAway},
          {L, Facts(false, 100), 303'000, Step::End}}},
        {"a break opened from the menu during the postpone",
         defaults,
         {{L, active, 0, Step::Warn},
          {P, active, 1'000, Step::Postponed},
          {L, open, 2'000, Step::End}}},
        {"the waits and the postpones add up to their bound",
         tight,
         {{L, call, 0, Step::WaitBusy},
          {L, call, 4'999, Step::WaitBusy},
          {L, call, 5'000, Step::Warn},  // the wait is used up: warned in the call
          {P, call, 6'000, Step::Postponed},
          {L, call, 66'000, Step::Warn},
          {L, call, 76'000, Step::Start}}},
        {"a call that comes and goes counts the warnings it cut short",
         tight,
         {{L, active, 0, Step::Warn},
          {L, call, 4'000, Step::WaitBusy},
          {L, active, 4'500, Step::Warn, true, 10'000},
          {L, call, 5'000, Step::Warn},  // 4.5 s waited and 0.5 s of this warning
          {L, call, 14'500, Step::Start}}},
    };
    for (const auto& c : cases) {
        ScheduledStart start(c.settings);
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            const WarningEvent& e = c.events[i];
            // Each branch below overwrites this; the initial value just keeps step from being read
            // uninitialised.
            Step step = Step::End;
            switch (e.event) {
                case Event::Look:
                    step = start.Next(e.facts, e.elapsed_ms);
                    break;
                case Event::Postpone:
                    // The answer goes in before Next, as Postpone only reports whether it was
                    // taken. It is refused outside a warning and when no postpones are left, and
                    // the step then stays as it was.
                    EXPECT_EQ(start.Postpone(e.elapsed_ms), e.taken) << c.name << ", event " << i;
                    step = start.Next(e.facts, e.elapsed_ms);
                    break;
                case Event::BreakNow:
                    // BreakNow needs no time: from a warning it leads to Start at once, and a call
                    // that begins afterwards does not undo that.
                    EXPECT_EQ(start.BreakNow(), e.taken) << c.name << ", event " << i;
                    step = start.Next(e.facts, e.elapsed_ms);
                    break;
            }
            EXPECT_STREQ(Name(step), Name(e.expected)) << c.name << ", event " << i;
            if (e.until_timed_ms != kUnchecked) {
                // Asked after Next with the same time, so it describes the step just returned:
                // 60,000 as a warning begins and 1 at the last millisecond before the break.
                EXPECT_EQ(start.UntilTimedChangeMs(e.elapsed_ms).value_or(kNoTimedChange),
                          e.until_timed_ms)
                    << c.name << ", event " << i;
            }
        }
    }
    ScheduledStart twice(defaults);
    // The look has to come first, because it opens the warning that Postpone needs. One of the two
    // default postpones is then used, leaving one.
    twice.Next(Facts(false, 100), 0);
    twice.Postpone(1'000);
    EXPECT_EQ(twice.PostponesLeft(), 1);
}

class ScheduleSettingsTest : public odp::testing::TempDirTest {};

TEST_F(ScheduleSettingsTest, ReadsTheSectionAndDefaultsWithoutIt) {
    // The fields left out of a row are the warning's keys, which have their own table further
    // down.
    struct SettingsCase {
        const char* file;
        bool natural_break;
        int32_t wait;
        int32_t break_length;
        bool wait_during_call = true;
    };
    // Section and key names match in any letter case, and a key under the wrong section is
    // ignored. A dollar sign marks a hexadecimal number: $3C is 3 × 16 + 12 = 60. Negative numbers
    // and words read as the default, so "ne" leaves cekat_pri_hovoru on; it takes a zero to turn
    // it off.
    const SettingsCase cases[] = {
        {"", true, 900, 120},
        {"[Limity]\r\nprestavka=300\r\n", true, 900, 300},
        {"[Rozvrh]\r\nprirozena_prestavka=0\r\nnejdelsi_cekani=5\r\n", false, 5, 120},
        {"[ROZVRH]\r\nPrirozena_Prestavka=1\r\nnejdelsi_cekani=0\r\n", true, 0, 120},
        {"[Rozvrh]\r\nnejdelsi_cekani=-3\r\n[Limity]\r\nprestavka=-1\r\n", true, 900, 120},
        {"[Rozvrh]\r\nnejdelsi_cekani=$3C\r\n", true, 60, 120},
        {"[Rozvrh]\r\ncekat_pri_hovoru=0\r\n", true, 900, 120, false},
        {"[rozvrh]\r\nCEKAT_PRI_HOVORU=1\r\n", true, 900, 120, true},
        {"[Rozvrh]\r\ncekat_pri_hovoru=$0\r\n", true, 900, 120, false},
        {"[Rozvrh]\r\ncekat_pri_hovoru=ne\r\n", true, 900, 120, true},
        {"[Rozvrh]\r\ncekat_pri_hovoru=-1\r\n", true, 900, 120, true},
        {"[Limity]\r\ncekat_pri_hovoru=0\r\n", true, 900, 120, true},
    };
    for (const SettingsCase& c : cases) {
        // Each row replaces the file under the same name, so no key from the previous row is left
        // over.
        Put("odpocnik.INI", c.file);
        const ScheduleSettings s = odp::LoadScheduleSettings(Path("odpocnik.INI"));
        EXPECT_EQ(s.NaturalBreak, c.natural_break) << c.file;
        EXPECT_EQ(s.LongestFullScreenWait, c.wait) << c.file;
        EXPECT_EQ(s.BreakLength, c.break_length) << c.file;
        EXPECT_EQ(s.WaitDuringCall, c.wait_during_call) << c.file;
    }
    // The warning's keys: a value outside its limits reads as the default.
    const struct {
        // A warning of 0 is valid and means none, but 1 to 9 are not: the range is 0 or 10 to 600
        // s. A postpone takes 1 to 60 minutes and the count 0 to 10. The rows try the limits and
        // the values just outside them; 601, 61 and -1 give 60, 5 and 2 rather than the nearest
        // limit.
        const char* file;
        int32_t warning, postpone, most;
    } warning_cases[] = {
        {"", 60, 5, 2},
        {"[Rozvrh]\r\nupozorneni=0\r\nodlozeni=1\r\nmax_odlozeni=0\r\n", 0, 1, 0},
        {"[Rozvrh]\r\nupozorneni=10\r\nodlozeni=60\r\nmax_odlozeni=10\r\n", 10, 60, 10},
        {"[Rozvrh]\r\nupozorneni=600\r\n", 600, 5, 2},
        {"[Rozvrh]\r\nupozorneni=9\r\nodlozeni=0\r\nmax_odlozeni=11\r\n", 60, 5, 2},
        {"[Rozvrh]\r\nupozorneni=601\r\nodlozeni=61\r\nmax_odlozeni=-1\r\n", 60, 5, 2},
        {"[Rozvrh]\r\nupozorneni=-30\r\nodlozeni=hodne\r\n", 60, 5, 2},
        {"[ROZVRH]\r\nUPOZORNENI=$1E\r\nOdlozeni=10\r\n", 30, 10, 2},
        {"[Limity]\r\nupozorneni=30\r\n", 60, 5, 2},
    };
    for (const auto& c : warning_cases) {
        Put("odpocnik.INI", c.file);
        const ScheduleSettings s = odp::LoadScheduleSettings(Path("odpocnik.INI"));
        EXPECT_EQ(s.WarningSeconds, c.warning) << c.file;
        EXPECT_EQ(s.PostponeMinutes, c.postpone) << c.file;
        EXPECT_EQ(s.MostPostpones, c.most) << c.file;
    }
    // A missing file is no error and gives the same defaults as an empty one.
    const ScheduleSettings missing = odp::LoadScheduleSettings(Path("none.INI"));
    EXPECT_TRUE(missing.NaturalBreak);
    EXPECT_EQ(missing.LongestFullScreenWait, 900);
    EXPECT_TRUE(missing.WaitDuringCall);
}

// Several reasons can hold at once, and the one returned is what the journal line names. Full
// screen comes first, then a call, then a shared screen.
TEST(ScheduledStart, NamesTheFirstReasonToWait) {
    ScheduleSettings calls_off;
    calls_off.WaitDuringCall = false;
    SessionFacts everything = Activity(Busy::Call);
    // Together with the call from Activity this sets all four flags that WaitDuringCall governs,
    // so the row with calls_off expecting None proves that the switch silences each of them.
    everything.ScreenShared = everything.IdleInhibited = everything.DoNotDisturb = true;
    SessionFacts all_but_call = everything;
    all_but_call.Call = false;
    SessionFacts full_screen_too = everything;
    // Full screen is still named with calls_off, as that setting does not cover it.
    full_screen_too.FullScreenInFront = true;
    const struct {
        SessionFacts facts;
        ScheduleSettings settings;
        odp::BusyReason expected;
    } cases[] = {
        {Facts(false, 100), {}, odp::BusyReason::None},
        {full_screen_too, {}, odp::BusyReason::FullScreen},
        {full_screen_too, calls_off, odp::BusyReason::FullScreen},
        {everything, {}, odp::BusyReason::Call},
        {everything, calls_off, odp::BusyReason::None},
        {all_but_call, {}, odp::BusyReason::ScreenShared},
        {Activity(Busy::Inhibit), {}, odp::BusyReason::IdleInhibited},
        {Activity(Busy::Quiet), {}, odp::BusyReason::DoNotDisturb},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The rows have no names, so the index tells which one failed.
        EXPECT_EQ(odp::WhyBusy(cases[i].facts, cases[i].settings), cases[i].expected) << i;
    }
}

}  // namespace
