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
};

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
    Start,     // the break as an unscheduled start has it
    WaitAway,  // nobody there: wait quietly for the return
    WaitBusy,  // busy (WhyBusy): wait for it to end
    End,       // end without a window and without recording anything
};

// Fed the facts at the start and at each later look (each tick of the wait, each change a
// source announces) with the milliseconds since the start, it says what to do now.
class ScheduledStart {
public:
    explicit ScheduledStart(const ScheduleSettings& settings) : settings_(settings) {}

    ScheduledStep Next(const SessionFacts& facts, int64_t elapsed_ms);

private:
    bool Away(const SessionFacts& facts) const;
    bool Back(const SessionFacts& facts) const;

    ScheduleSettings settings_;
    ScheduledStep step_ = ScheduledStep::Start;
    bool first_look_ = true;
    std::optional<int64_t> busy_since_ms_;
    bool away_locked_ = false;                  // the session was seen locked while away
    std::optional<int64_t> last_away_idle_ms_;  // the idle time at the previous look while away
};

}  // namespace odp
