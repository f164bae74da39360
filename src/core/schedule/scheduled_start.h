// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A break started by the timer (--podle-rozvrhu) first looks at the session: someone away has
// had the break already, someone in a call or a film is not interrupted for a while, and a
// break window that is already open is enough. The rules live here; where the facts come
// from is the application's business.
#include <cstdint>
#include <optional>
#include <string>

namespace odp {

// The [Rozvrh] section of the settings file.
struct ScheduleSettings {
    bool NaturalBreak = true;             // prirozena_prestavka: away long enough counts
    int32_t LongestFullScreenWait = 900;  // nejdelsi_cekani, seconds; 0: never wait
    int32_t BreakLength = 120;            // prestavka of [Limity], without penalties
    bool WaitDuringCall = true;           // cekat_pri_hovoru
    int32_t WarningSeconds = 60;          // upozorneni: 0, or 10 to 600; 0: no warning
    int32_t PostponeMinutes = 5;          // odlozeni: 1 to 60
    int32_t MostPostpones = 2;            // max_odlozeni: 0 to 10 for one break
};

// The limits the warning's keys are read with; a value outside them reads as the default.
inline constexpr int32_t kShortestWarningSeconds = 10;
inline constexpr int32_t kLongestWarningSeconds = 600;
inline constexpr int32_t kLongestPostponeMinutes = 60;
inline constexpr int32_t kMostPostponesAllowed = 10;

// As LoadSettings: SetupError for a file that is there but cannot be read.
ScheduleSettings LoadScheduleSettings(const std::string& settings_path);

// What the session says at one moment. Empty: no source could tell.
struct SessionFacts {
    std::optional<bool> Locked;
    std::optional<int64_t> IdleMs;   // since the last keyboard or mouse input
    bool FullScreenInFront = false;  // another application's focused window fills the screen
    bool BreakWindowOpen = false;    // this user's break window is already open
    bool Call = false;               // another application records a microphone or uses a camera
    bool ScreenShared = false;       // a screen cast is running
    bool IdleInhibited = false;      // an application asked the desktop not to go idle
    bool DoNotDisturb = false;       // the user switched notifications off
};

// Why a break would wait, the first reason that holds; full screen counts whatever
// cekat_pri_hovoru says.
enum class BusyReason { None, FullScreen, Call, ScreenShared, IdleInhibited, DoNotDisturb };
BusyReason WhyBusy(const SessionFacts& facts, const ScheduleSettings& settings);

enum class ScheduledStep {
    Start,      // the break as an unscheduled start has it
    Warn,       // the break is coming: warn, and keep looking until the warning is over
    Postponed,  // the user moved the break: nothing to look at until the time is up
    WaitAway,   // nobody there: wait quietly for the return
    WaitBusy,   // busy (WhyBusy): wait for it to end
    End,        // end without a window and without recording anything
};

// Fed the facts at the start and at each later look (each tick of the wait, each change a
// source announces) with the milliseconds since the start, it says what to do now.
//
// The break is held back at most nejdelsi_cekani for being busy, all waits of one start
// together (a warning that a call cut short counts to them), plus each postpone with the
// warning before it, plus the last warning.
class ScheduledStart {
public:
    explicit ScheduledStart(const ScheduleSettings& settings) : settings_(settings) {}

    ScheduledStep Next(const SessionFacts& facts, int64_t elapsed_ms);

    // The user's answers to a warning; false, changing nothing, where the step is no warning
    // or no postpone is left.
    bool Postpone(int64_t elapsed_ms);
    bool BreakNow();

    int PostponesLeft() const { return settings_.MostPostpones - postpones_; }
    // Milliseconds until the step changes without any look telling it (the warning is over,
    // the postpone is up); nothing where only a look can change it.
    std::optional<int64_t> UntilTimedChangeMs(int64_t elapsed_ms) const;

private:
    bool Away(const SessionFacts& facts) const;
    bool Back(const SessionFacts& facts) const;
    int64_t BusyBudgetMs() const { return int64_t{settings_.LongestFullScreenWait} * 1000; }
    bool HeldBackByBusy(const SessionFacts& facts) const;
    // Busy now, and the wait (begun at busy_since_ms if none runs) is not used up.
    bool WaitsForBusy(const SessionFacts& facts, int64_t elapsed_ms, int64_t busy_since_ms);
    ScheduledStep Decide(const SessionFacts& facts, int64_t elapsed_ms);
    ScheduledStep Warning(int64_t elapsed_ms);

    ScheduleSettings settings_;
    ScheduledStep step_ = ScheduledStep::Start;
    bool first_look_ = true;
    std::optional<int64_t> busy_since_ms_;  // the current busy wait began (or its warning did)
    int64_t busy_spent_ms_ = 0;             // by the busy waits before it
    int64_t warning_since_ms_ = 0;
    int64_t timed_until_ms_ = 0;  // the end of the warning or of the postpone
    int postpones_ = 0;
    bool away_locked_ = false;                  // the session was seen locked while away
    std::optional<int64_t> last_away_idle_ms_;  // the idle time at the previous look while away
};

}  // namespace odp
