// SPDX-License-Identifier: GPL-3.0-or-later
// The break of one run: ticks to the end, leaving and returning, the reactivation
// countdown, the notice cycle with its 8-bit counters, and the grace that tells a blink from
// a departure.
#include "core/break/break_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/break/format.h"
#include "core/break/notices.h"

namespace {

using odp::BreakPhase;
using odp::BreakSession;
using odp::BreakTimer;
using odp::BreakView;
using odp::StatusFont;

odp::Settings Rules(int32_t length = 120, int32_t extension = 30, uint8_t interval = 10,
                    uint8_t patience = 3) {
    odp::Settings settings;
    settings.BreakLength = length;
    settings.ExtensionSeconds = extension;
    settings.NoticeInterval = interval;
    settings.Patience = patience;
    return settings;
}

BreakSession Started(const odp::Settings& settings) {
    BreakSession session;
    session.Configure(settings);
    session.Begin();
    return session;
}

bool IsNotice(const std::optional<std::string>& status) {
    if (!status) return false;
    for (int number = 0; number < odp::kNoticeCount; ++number) {
        if (*status == odp::FramedNotice(number)) return true;
    }
    return false;
}

std::string CountdownCaption(const char* left) {
    return std::string("Odpočník:o)     Do konce přestávky zbývá: ") + left + " min";
}
std::string AwayCaption(const char* left) {
    return std::string("Odpočník:o)   - - - Aktivuji se za: ") + left + " min - - -";
}

TEST(BreakSession, BeginsOverTheWholeBreak) {
    BreakSession session;
    session.Configure(Rules(90));
    const BreakView view = session.Begin();
    EXPECT_EQ(view.clock, "01:30");
    EXPECT_EQ(view.elapsed, 0);
    EXPECT_EQ(view.length, 90);
    EXPECT_EQ(session.SecondsLeft(), 90);
    EXPECT_EQ(session.Phase(), BreakPhase::Counting);
    EXPECT_EQ(session.NoticeCountdown(), 10);
    EXPECT_FALSE(view.timer.has_value());
}

TEST(BreakSession, AnUnauthorisedExitMultipliesTheBreakByThePatience) {
    const struct {
        int32_t length;
        uint8_t patience;
        int32_t lengthened;
    } cases[] = {{120, 3, 360}, {120, 0, 0}, {100000000, 255, 2147483647}};
    for (const auto& c : cases) {
        BreakSession session;
        session.Configure(Rules(c.length, 30, 10, c.patience));
        session.LengthenForUnauthorisedExit();
        EXPECT_EQ(session.Length(), c.lengthened) << c.length << " x " << int{c.patience};
    }
}

// With the defaults, tick by tick: what each tick of a 120-second break shows.
TEST(BreakSession, ABreakToItsEnd) {
    BreakSession session = Started(Rules());
    odp::RandomGenerator random;
    std::vector<BreakView> views;
    for (int tick = 1; tick <= 120; ++tick) views.push_back(session.Tick(random));

    struct Row {
        int tick;
        const char* left;
        std::optional<odp::Rgb> status_colour;
        bool notice, stretch, end;
    };
    const Row rows[] = {
        {1, "01:59", std::nullopt, false, false, false},
        {9, "01:51", odp::colours::kSilver, false, false, false},
        {10, "01:50", odp::colours::kBlack, true, true, false},  // first notice, one stretch
        {11, "01:49", std::nullopt, false, false, false},
        {19, "01:41", odp::colours::kSilver, false, false, false},
        {20, "01:40", odp::colours::kBlack, true, false, false},  // no second stretch
        {119, "00:01", odp::colours::kSilver, false, false, false},
        {120, "00:00", odp::colours::kGreen, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tick);
        const BreakView& view = views[row.tick - 1];
        EXPECT_EQ(view.caption, CountdownCaption(row.left));
        EXPECT_EQ(view.clock, row.left);
        EXPECT_EQ(view.elapsed, row.tick);
        EXPECT_EQ(view.length, 120);
        EXPECT_EQ(view.status_colour, row.status_colour);
        EXPECT_EQ(view.stretch, row.stretch);
        EXPECT_EQ(view.status_font, row.notice ? StatusFont::NotBold : StatusFont::Unchanged);
        if (!row.end) {
            EXPECT_EQ(IsNotice(view.status), row.notice);
        }
        EXPECT_EQ(view.exit_allowed, row.end);
        EXPECT_EQ(view.end_sound, row.end);
        EXPECT_EQ(view.pause_music, row.end);
        EXPECT_EQ(view.bar_colour, row.end ? std::optional(odp::colours::kGreen) : std::nullopt);
        EXPECT_EQ(view.clock_colour, row.end ? std::optional(odp::colours::kGreen) : std::nullopt);
        EXPECT_EQ(view.timer, row.end ? std::optional(BreakTimer::None) : std::nullopt);
    }
    // The end text replaces the notice drawn in the same tick.
    EXPECT_EQ(views.back().status, "Konec přestávky! Nyní můžete program ukončit...");
    int stretches = 0;
    for (const BreakView& view : views) stretches += view.stretch ? 1 : 0;
    EXPECT_EQ(stretches, 1);
    EXPECT_TRUE(session.Finished());
    EXPECT_TRUE(session.ScreenRaised());
    EXPECT_EQ(session.SecondsLeft(), 0);
}

// The bar decides the end: a break shorter than the first notice ends with none, and one
// of no length ends with the first tick.
TEST(BreakSession, ShortBreaksEndOnTheBar) {
    const struct {
        int32_t length;
        int ticks_to_end;
    } cases[] = {{0, 1}, {1, 1}, {9, 9}, {10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        BreakSession session = Started(Rules(c.length));
        odp::RandomGenerator random;
        bool stretched = false;
        for (int tick = 1; tick <= c.ticks_to_end; ++tick) {
            EXPECT_FALSE(session.Finished());
            const BreakView view = session.Tick(random);
            stretched = stretched || view.stretch;
            EXPECT_LE(view.elapsed, view.length);
        }
        EXPECT_TRUE(session.Finished());
        EXPECT_EQ(stretched, c.length >= 10);
    }
}

// Departures one after another with the defaults: three warnings, then penalties while the
// break is below ten minutes, then no more.
TEST(BreakSession, LeavingWithinPatienceAndPastIt) {
    BreakSession session = Started(Rules());
    odp::RandomGenerator random;
    struct Row {
        int departure;
        const char* status;
        int32_t length;
        const char* break_line;  // nullptr: the memo keeps its text
    };
    const Row rows[] = {
        {1, "Deaktivace programu. Jeste 3x a uvidíš!", 120, nullptr},
        {2, "Deaktivace programu. Jeste 2x a uvidíš!", 120, nullptr},
        {3, "Deaktivace programu. Jeste 1x a uvidíš!", 120, nullptr},
        {4, "Tak dost už! Navyšuji přestávku o 00:30 min", 150,
         "Deaktivace (zbývalo 01:55): Přestávka zvýšena na 02:30 min, konec za:"},
        {5, "Tak dost už! Navyšuji přestávku o 00:30 min", 180,
         "Deaktivace (zbývalo 02:25): Přestávka zvýšena na 03:00 min, konec za:"},
        {19, "Tak dost už! Navyšuji přestávku o 00:30 min", 600,
         "Deaktivace (zbývalo 09:25): Přestávka zvýšena na 10:00 min, konec za:"},
        {20, "Kdo chce kam, pomozme mu tam...", 600,
         "Deaktivace (zbývalo 09:55): Přestávka zvýšena na 10:00 min, konec za:"},
        {30, "Kdo chce kam, pomozme mu tam...", 600,
         "Deaktivace (zbývalo 09:55): Přestávka zvýšena na 10:00 min, konec za:"},
    };
    int departure = 0;
    for (const Row& row : rows) {
        BreakView view;
        while (departure < row.departure) {
            for (int i = 0; i < 5; ++i) session.Tick(random);
            view = session.Leave();
            session.Return();
            ++departure;
        }
        SCOPED_TRACE(row.departure);
        EXPECT_EQ(view.status, row.status);
        EXPECT_EQ(view.length, row.length);
        EXPECT_EQ(view.elapsed, 0);
        EXPECT_EQ(view.clock, odp::FormatMinSec(row.length));
        EXPECT_EQ(view.break_line,
                  row.break_line ? std::optional<std::string>(row.break_line) : std::nullopt);
        EXPECT_EQ(view.status_colour, odp::colours::kRed);
        EXPECT_EQ(view.status_font, StatusFont::BoldOnly);
        EXPECT_EQ(view.timer, BreakTimer::Reactivation);
        EXPECT_TRUE(view.pause_music);
        EXPECT_FALSE(view.caption.has_value());  // the first reactivation tick sets it
    }
    EXPECT_EQ(session.Patience(), 0);
}

// A penalty is tested against the limit before the raise, which is not capped; a negative
// extension shortens the break down to nothing at most.
TEST(BreakSession, PenaltiesAtTheLimitAndBelowNothing) {
    const struct {
        int32_t length, extension, after_one, after_two;
    } cases[] = {
        {590, 30, 620, 620},
        {599, 1, 600, 600},
        {60, -45, 15, 0},
        {2147483600, 100, 2147483600, 2147483600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        BreakSession session = Started(Rules(c.length, c.extension, 10, 0));
        EXPECT_EQ(session.Leave().length, c.after_one);
        EXPECT_EQ(session.Leave().length, c.after_two);
    }
}

// Away, the reactivation countdown tries at zero to bring the window back, and again one
// interval further below zero while it is refused; a return, by hand or by an attempt,
// starts the break over its whole length.
TEST(BreakSession, ReturnByHandAndByComingBack) {
    const struct {
        const char* name;
        int32_t extension;
        int away_ticks;                 // before the return
        std::vector<int> come_back_at;  // the ticks that try
        std::vector<int> alert_at;      // the ticks that find an attempt refused
        const char* last_shown;         // by the last tick
    } cases[] = {
        {"by hand, early", 30, 1, {}, {}, "00:29"},
        {"by coming back", 30, 30, {30}, {}, "00:00"},
        {"by hand, after a refused attempt", 30, 33, {30}, {31}, "-00:03"},
        {"by hand, after two refused attempts", 3, 8, {3, 6}, {4, 7}, "-00:05"},
        {"an attempt every second", 1, 3, {1, 2, 3}, {2, 3}, "-00:02"},
        {"never comes back with no countdown", 0, 3, {}, {}, "-00:03"},
    };
    const auto has = [](const std::vector<int>& ticks, int tick) {
        return std::find(ticks.begin(), ticks.end(), tick) != ticks.end();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BreakSession session = Started(Rules(120, c.extension));
        odp::RandomGenerator random;
        for (int i = 0; i < 37; ++i) session.Tick(random);
        session.Leave();
        EXPECT_EQ(session.Phase(), BreakPhase::Away);
        EXPECT_EQ(session.SecondsLeft(), c.extension);
        BreakView view;
        for (int tick = 1; tick <= c.away_ticks; ++tick) {
            view = session.ReactivationTick();
            EXPECT_EQ(view.come_back, has(c.come_back_at, tick)) << tick;
            EXPECT_EQ(view.alert, has(c.alert_at, tick)) << tick;
        }
        EXPECT_EQ(view.caption, AwayCaption(c.last_shown));
        EXPECT_EQ(view.app_title, std::string(c.last_shown) + " Odpocnik");
        EXPECT_EQ(view.elapsed, 0);

        view = session.Return();
        EXPECT_EQ(view.timer, BreakTimer::Countdown);
        EXPECT_EQ(view.app_title, "Odpocnik:o)");
        EXPECT_FALSE(view.caption.has_value());  // the next tick replaces it
        EXPECT_EQ(session.Phase(), BreakPhase::Counting);
        EXPECT_EQ(session.SecondsLeft(), 120);
        view = session.Tick(random);
        EXPECT_EQ(view.clock, "01:59");
        EXPECT_EQ(view.elapsed, 1);
    }
}

// Returning while counting (the first activation after start) resets the seconds left but
// not the bar, which still decides the end.
TEST(BreakSession, AReturnWhileCountingKeepsTheBar) {
    BreakSession session = Started(Rules());
    odp::RandomGenerator random;
    for (int i = 0; i < 5; ++i) session.Tick(random);
    const BreakView view = session.Return();
    EXPECT_EQ(view.elapsed, 5);
    EXPECT_EQ(session.SecondsLeft(), 120);
    for (int i = 0; i < 115; ++i) session.Tick(random);
    EXPECT_TRUE(session.Finished());
    EXPECT_EQ(session.SecondsLeft(), 5);
}

// Once the break is over leaving only pauses the music and returning does nothing.
TEST(BreakSession, AfterTheEndOnlyTheMusicPauses) {
    BreakSession session = Started(Rules(3));
    odp::RandomGenerator random;
    for (int i = 0; i < 3; ++i) session.Tick(random);
    ASSERT_TRUE(session.Finished());
    for (const BreakView& view : {session.Leave(), session.Return()}) {
        EXPECT_FALSE(view.timer.has_value());
        EXPECT_FALSE(view.status.has_value());
        EXPECT_FALSE(view.clock.has_value());
        EXPECT_FALSE(view.app_title.has_value());
        EXPECT_EQ(view.elapsed, 3);
    }
    EXPECT_TRUE(session.Leave().pause_music);
    EXPECT_FALSE(session.Return().pause_music);
    EXPECT_EQ(session.Patience(), 3);
    EXPECT_TRUE(session.Finished());
}

// The notice counter and the patience are 8 bits wide: an interval of 0 wraps to 256 ticks,
// and the patience counts down from whatever the settings gave.
TEST(BreakSession, EightBitCountersWrap) {
    const struct {
        uint8_t interval;
        std::vector<int> notices;  // the ticks with a notice, up to 600
    } cases[] = {
        {0, {10, 266, 522}},
        {1, {}},  // every tick from the 10th
        {255, {10, 265, 520}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.interval});
        BreakSession session = Started(Rules(1000, 30, c.interval));
        odp::RandomGenerator random;
        std::vector<int> notices;
        int silver = 0;
        for (int tick = 1; tick <= 600; ++tick) {
            const BreakView view = session.Tick(random);
            if (view.status) notices.push_back(tick);
            if (view.status_colour == odp::colours::kSilver) ++silver;
            if (c.interval == 0 && (tick == 10 || tick == 11)) {
                EXPECT_EQ(session.NoticeCountdown(), tick == 10 ? 0 : 255);
            }
        }
        if (c.interval == 1) {
            EXPECT_EQ(notices.size(), 591u);
            EXPECT_EQ(silver, 1);  // only before the first: the silver second is never seen
        } else {
            EXPECT_EQ(notices, c.notices);
        }
    }
    BreakSession session = Started(Rules(120, 30, 10, 255));
    EXPECT_EQ(session.Leave().status, "Deaktivace programu. Jeste 255x a uvidíš!");
    EXPECT_EQ(session.Patience(), 254);
}

// A departure reloads the notice cycle: the next notice comes a whole interval after it.
TEST(BreakSession, LeavingReloadsTheNoticeCycle) {
    BreakSession session = Started(Rules(120, 30, 7));
    odp::RandomGenerator random;
    for (int i = 0; i < 4; ++i) session.Tick(random);
    session.Leave();
    EXPECT_EQ(session.NoticeCountdown(), 7);
    session.Return();
    for (int tick = 1; tick <= 7; ++tick) {
        EXPECT_EQ(session.Tick(random).status.has_value(), tick == 7) << tick;
    }
}

// Activation changes in order, with the grace running out where the table says: only
// inactivity that outlasts the grace is a departure, and only an activation after one is a
// return.
TEST(LeavingGrace, ABlinkIsNeitherADepartureNorAReturn) {
    using Step = odp::LeavingGrace::Step;
    const struct {
        const char* name;
        const char* events;  // '-' inactive, '+' active, 'x' the grace runs out
        std::vector<Step> steps;
    } cases[] = {
        {"a blink within the grace", "-+x", {Step::StartGrace, Step::CancelGrace, Step::None}},
        {"a departure and a return", "-x+", {Step::StartGrace, Step::Leave, Step::Return}},
        {"active again only when it runs out",
         "-+-x",
         {Step::StartGrace, Step::CancelGrace, Step::StartGrace, Step::Leave}},
        {"a second report of inactivity", "--x", {Step::StartGrace, Step::None, Step::Leave}},
        {"an activation with no departure", "+", {Step::Return}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        odp::LeavingGrace grace;
        bool active = true;
        std::vector<Step> steps;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'x') {
                steps.push_back(grace.Expired(active));
            } else {
                active = *e == '+';
                steps.push_back(grace.Changed(active));
            }
        }
        EXPECT_EQ(steps, c.steps);
    }
    EXPECT_EQ(odp::LeavingGrace::kGraceMs, 250);
}

// The leaving and returning rules fed with both words on activation, where the window
// manager's disagrees with the toolkit's: the toolkit takes its own refused request to come
// to the front for an activation. Only the window manager's word brings the user back, and
// only while the user is back does the break count.
TEST(ActiveWord, TheWindowManagerDecidesWhereItSpeaks) {
    using Step = odp::LeavingGrace::Step;
    const struct {
        const char* name;
        bool window_manager_speaks;
        // 'T'/'t' the toolkit calls the application active/inactive, 'W'/'w' the window
        // manager's active window is the program's own/another program's, 'x' the grace runs
        // out, '.' one second of whichever countdown runs.
        const char* events;
        BreakPhase phase;
        int counted;   // seconds of the break counted after the departure
        int attempts;  // to come back
        int alerts;
    } cases[] = {
        {"granted", true, "wtx...TW..", BreakPhase::Counting, 2, 1, 0},
        {"refused", true, "wtx...T...", BreakPhase::Away, 0, 2, 1},
        {"granted late", true, "wtx...T..W..", BreakPhase::Counting, 2, 1, 1},
        {"the toolkit blinks while refused", true, "wtx...T.tx.T.", BreakPhase::Away, 0, 2, 1},
        {"back by hand while refused", true, "wtx...T.W.", BreakPhase::Counting, 1, 1, 1},
        {"between two windows of its own", true, "..wW.x.", BreakPhase::Counting, 4, 0, 0},
        {"a departure the toolkit never reports", true, "..wx..", BreakPhase::Away, 0, 0, 0},
        {"no word: the toolkit decides", false, "tx...T..", BreakPhase::Counting, 2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BreakSession session = Started(Rules(120, 3));
        odp::LeavingGrace grace;
        odp::ActiveWord word;
        odp::RandomGenerator random;
        std::optional<bool> ours;
        if (c.window_manager_speaks) ours = true;
        word.Start(true, ours);
        int counted = 0, attempts = 0, alerts = 0;
        const auto follow = [&](Step step) {
            if (step == Step::Leave) {
                session.Leave();
                counted = 0;
            }
            if (step == Step::Return) session.Return();
        };
        const auto changed = [&](std::optional<bool> active) {
            if (active) follow(grace.Changed(*active));
        };
        for (const char* e = c.events; *e; ++e) {
            switch (*e) {
                case 'T':
                case 't':
                    changed(word.Toolkit(*e == 'T'));
                    break;
                case 'W':
                case 'w':
                    changed(word.WindowManager(*e == 'W'));
                    break;
                case 'x':
                    follow(grace.Expired(word.Active()));
                    break;
                default:
                    if (session.Phase() == BreakPhase::Counting) {
                        session.Tick(random);
                        ++counted;
                    } else {
                        const BreakView view = session.ReactivationTick();
                        attempts += view.come_back;
                        alerts += view.alert;
                    }
            }
        }
        EXPECT_EQ(session.Phase(), c.phase);
        EXPECT_EQ(session.Elapsed(), c.counted);
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(alerts, c.alerts);
    }
}

}  // namespace
