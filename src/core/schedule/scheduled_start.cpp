// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schedule/scheduled_start.h"

#include "core/files/ini_file.h"

namespace odp {

ScheduleSettings LoadScheduleSettings(const std::string& settings_path) {
    const IniFile ini = IniFile::Load(settings_path);
    ScheduleSettings s;
    s.NaturalBreak = ini.ReadInteger("Rozvrh", "prirozena_prestavka", 1) != 0;
    s.LongestFullScreenWait = ini.ReadInteger("Rozvrh", "nejdelsi_cekani", 900);
    if (s.LongestFullScreenWait < 0) s.LongestFullScreenWait = 900;
    // The same reading as the break's own, so that "long enough" means the break it replaces.
    s.BreakLength = ini.ReadInteger("Limity", "prestavka", 120);
    if (s.BreakLength < 0) s.BreakLength = 120;
    s.WaitDuringCall = ini.ReadInteger("Rozvrh", "cekat_pri_hovoru", 1) != 0;
    return s;
}

BusyReason WhyBusy(const SessionFacts& facts, const ScheduleSettings& settings) {
    if (facts.FullScreenInFront) return BusyReason::FullScreen;
    if (!settings.WaitDuringCall) return BusyReason::None;
    if (facts.Call) return BusyReason::Call;
    if (facts.ScreenShared) return BusyReason::ScreenShared;
    if (facts.IdleInhibited) return BusyReason::IdleInhibited;
    if (facts.DoNotDisturb) return BusyReason::DoNotDisturb;
    return BusyReason::None;
}

bool ScheduledStart::Away(const SessionFacts& facts) const {
    if (!settings_.NaturalBreak) return false;
    if (facts.Locked.value_or(false)) return true;
    // Someone listening in a call, presenting or watching a film touches nothing for minutes
    // and is still at the screen. Do not disturb is a setting, not an activity: it says
    // nothing about being there.
    if (settings_.WaitDuringCall && (facts.Call || facts.ScreenShared || facts.IdleInhibited)) {
        return false;
    }
    // A break of no length would count every moment as one.
    return facts.IdleMs && settings_.BreakLength > 0 &&
           *facts.IdleMs >= int64_t{settings_.BreakLength} * 1000;
}

bool ScheduledStart::Back(const SessionFacts& facts) const {
    if (facts.Locked.value_or(false)) return false;
    // Unlocking takes the user's input, whatever an idle clock says.
    if (away_locked_ && facts.Locked) return true;
    if (!facts.IdleMs) return true;  // nothing left to wait on: do not wait for ever
    // Idle time that went down means input since the previous look.
    return last_away_idle_ms_ && *facts.IdleMs < *last_away_idle_ms_;
}

ScheduledStep ScheduledStart::Next(const SessionFacts& facts, int64_t elapsed_ms) {
    if (step_ == ScheduledStep::Start || step_ == ScheduledStep::End) {
        if (!first_look_) return step_;
    }
    first_look_ = false;
    if (facts.BreakWindowOpen) return step_ = ScheduledStep::End;
    if (step_ == ScheduledStep::WaitAway) {
        if (Back(facts)) return step_ = ScheduledStep::End;
    } else if (Away(facts)) {
        step_ = ScheduledStep::WaitAway;
    } else if (WhyBusy(facts, settings_) != BusyReason::None &&
               settings_.LongestFullScreenWait > 0) {
        if (!busy_since_ms_) busy_since_ms_ = elapsed_ms;
        const int64_t waited = elapsed_ms - *busy_since_ms_;
        step_ = waited < int64_t{settings_.LongestFullScreenWait} * 1000 ? ScheduledStep::WaitBusy
                                                                         : ScheduledStep::Start;
    } else {
        step_ = ScheduledStep::Start;
    }
    if (step_ == ScheduledStep::WaitAway) {
        away_locked_ = away_locked_ || facts.Locked.value_or(false);
        last_away_idle_ms_ = facts.IdleMs;
    }
    return step_;
}

}  // namespace odp
