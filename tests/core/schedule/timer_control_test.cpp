// SPDX-License-Identifier: GPL-3.0-or-later
// What a save asks of the service manager, and the window's line for what the manager says.
#include "core/schedule/timer_control.h"

#include <gtest/gtest.h>

namespace {

using odp::TimerStep;
using Steps = std::vector<TimerStep>;

// One row of the table: the first two flags are the timer's state before the save, the last two
// what the save asks for. The steps are compared as a vector, so their order counts as much as
// their presence.
struct StepsCase {
    const char* name;
    bool enabled, active, want_on, new_drop_in;
    Steps steps;
};

TEST(ScheduleTimerSteps, LeaveTheTimerAsSavedAndCountFromTheSave) {
    constexpr auto Stop = TimerStep::Stop;
    constexpr auto Enable = TimerStep::Enable;
    constexpr auto Disable = TimerStep::Disable;
    constexpr auto Reload = TimerStep::Reload;
    constexpr auto Start = TimerStep::Start;
    // Stop comes first and Start last wherever both occur, with Reload between them, so a running
    // timer that gets a new interval begins its wait afresh. A running timer that keeps its
    // interval is not restarted: active but not enabled gives just Enable and Reload.
    const StepsCase cases[] = {
        {"on, as it was", false, false, true, false, {Enable, Reload, Start}},
        {"on with a new interval", false, false, true, true, {Enable, Reload, Start}},
        {"a new interval while it runs", true, true, true, true, {Stop, Reload, Start}},
        {"nothing changed while on", true, true, true, false, {}},
        {"enabled, not running", true, false, true, false, {Start}},
        {"running, not enabled", false, true, true, false, {Enable, Reload}},
        {"running, not enabled, new interval",
         false,
         true,
         true,
         true,
         {Stop, Enable, Reload, Start}},
        {"off", true, true, false, false, {Stop, Disable, Reload}},
        {"off with a new interval", true, true, false, true, {Stop, Disable, Reload}},
        {"a new interval while off", false, false, false, true, {Reload}},
        {"nothing changed while off", false, false, false, false, {}},
        {"off, started by hand only", false, true, false, false, {Stop}},
    };
    for (const StepsCase& c : cases) {
        // The row's name is printed on failure, since the four flags alone would not tell which
        // row broke.
        EXPECT_EQ(odp::TimerSteps(c.enabled, c.active, c.want_on, c.new_drop_in), c.steps)
            << c.name;
    }
}

// The first argument is the interval the drop-ins give, empty when they give none, and the second
// is the wanted one.
TEST(ScheduleTimerSteps, ADropInOnlyForAnotherInterval) {
    EXPECT_FALSE(odp::DropInNeeded(50, 50));
    EXPECT_TRUE(odp::DropInNeeded(50, 30));
    // The drop-ins give the timer no interval of the window's: a save mends them.
    EXPECT_TRUE(odp::DropInNeeded(std::nullopt, 50));
}

TEST(ScheduleStateText, SaysWhatTheManagerSaid) {
    const std::string next = "Příští přestávka: dnes v 14:35";
    // The rows fix which fact wins. With neither enabled nor active the text is "off", whatever
    // else is set; active alone is enough to show the next break; an open break comes before the
    // missing next time.
    const std::tuple<odp::TimerFacts, std::string, std::string_view> cases[] = {
        {{false, false, false}, next, odp::kScheduleOffText},
        {{false, false, true}, "", odp::kScheduleOffText},  // a break by hand, schedule off
        {{true, true, false}, next, next},
        {{false, true, false}, next, next},
        {{true, true, true}, "", odp::kBreakOpenText},
        {{true, false, false}, "", odp::kTimerNotRunningText},
        {{true, true, false}, "", odp::kNoNextBreakText},
    };
    for (const auto& [facts, next_break, text] : cases) {
        EXPECT_EQ(odp::TimerStateText(facts, next_break), text)
            << facts.enabled << facts.active << facts.break_open << next_break;
    }
}

}  // namespace
