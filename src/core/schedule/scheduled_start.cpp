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
    s.WarningSeconds = ini.ReadInteger("Rozvrh", "upozorneni", 60);
    if (s.WarningSeconds != 0 &&
        (s.WarningSeconds < kShortestWarningSeconds || s.WarningSeconds > kLongestWarningSeconds)) {
        s.WarningSeconds = 60;
    }
    s.PostponeMinutes = ini.ReadInteger("Rozvrh", "odlozeni", 5);
    if (s.PostponeMinutes < 1 || s.PostponeMinutes > kLongestPostponeMinutes) s.PostponeMinutes = 5;
    s.MostPostpones = ini.ReadInteger("Rozvrh", "max_odlozeni", 2);
    if (s.MostPostpones < 0 || s.MostPostpones > kMostPostponesAllowed) s.MostPostpones = 2;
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

bool ScheduledStart::HeldBackByBusy(const SessionFacts& facts) const {
    return WhyBusy(facts, settings_) != BusyReason::None && busy_spent_ms_ < BusyBudgetMs();
}

bool ScheduledStart::WaitsForBusy(const SessionFacts& facts, int64_t elapsed_ms,
                                  int64_t busy_since_ms) {
    if (!HeldBackByBusy(facts)) return false;
    if (!busy_since_ms_) busy_since_ms_ = busy_since_ms;
    if (busy_spent_ms_ + elapsed_ms - *busy_since_ms_ < BusyBudgetMs()) return true;
    // The wait is used up: from now on the break comes whatever the session is busy with.
    busy_spent_ms_ = BusyBudgetMs();
    busy_since_ms_.reset();
    return false;
}

ScheduledStep ScheduledStart::Warning(int64_t elapsed_ms) {
    if (settings_.WarningSeconds == 0) return ScheduledStep::Start;
    warning_since_ms_ = elapsed_ms;
    timed_until_ms_ = elapsed_ms + int64_t{settings_.WarningSeconds} * 1000;
    return ScheduledStep::Warn;
}

ScheduledStep ScheduledStart::Decide(const SessionFacts& facts, int64_t elapsed_ms) {
    if (Away(facts)) return ScheduledStep::WaitAway;
    if (WaitsForBusy(facts, elapsed_ms, elapsed_ms)) return ScheduledStep::WaitBusy;
    return Warning(elapsed_ms);
}

ScheduledStep ScheduledStart::Next(const SessionFacts& facts, int64_t elapsed_ms) {
    if (step_ == ScheduledStep::Start || step_ == ScheduledStep::End) {
        if (!first_look_) return step_;
    }
    first_look_ = false;
    if (facts.BreakWindowOpen) return step_ = ScheduledStep::End;
    switch (step_) {
        case ScheduledStep::WaitAway:
            if (Back(facts)) step_ = ScheduledStep::End;
            break;
        case ScheduledStep::Postponed:
            if (elapsed_ms >= timed_until_ms_) step_ = Decide(facts, elapsed_ms);
            break;
        case ScheduledStep::Warn:
            // Time away during the warning is the break; a call that begins in it holds the
            // break back, counting the warning's time to the wait.
            if (Away(facts)) {
                step_ = ScheduledStep::WaitAway;
            } else if (WaitsForBusy(facts, elapsed_ms, warning_since_ms_)) {
                step_ = ScheduledStep::WaitBusy;
            } else if (elapsed_ms >= timed_until_ms_) {
                step_ = ScheduledStep::Start;
            }
            break;
        case ScheduledStep::WaitBusy:
        case ScheduledStep::Start:  // the first look
        case ScheduledStep::End:
            step_ = Decide(facts, elapsed_ms);
            break;
    }
    if (step_ != ScheduledStep::WaitBusy && busy_since_ms_) {
        busy_spent_ms_ += elapsed_ms - *busy_since_ms_;
        busy_since_ms_.reset();
    }
    if (step_ == ScheduledStep::WaitAway) {
        away_locked_ = away_locked_ || facts.Locked.value_or(false);
        last_away_idle_ms_ = facts.IdleMs;
    }
    return step_;
}

bool ScheduledStart::Postpone(int64_t elapsed_ms) {
    if (step_ != ScheduledStep::Warn || PostponesLeft() <= 0) return false;
    ++postpones_;
    step_ = ScheduledStep::Postponed;
    timed_until_ms_ = elapsed_ms + int64_t{settings_.PostponeMinutes} * 60'000;
    return true;
}

bool ScheduledStart::BreakNow() {
    if (step_ != ScheduledStep::Warn) return false;
    step_ = ScheduledStep::Start;
    return true;
}

std::optional<int64_t> ScheduledStart::UntilTimedChangeMs(int64_t elapsed_ms) const {
    if (step_ != ScheduledStep::Warn && step_ != ScheduledStep::Postponed) return std::nullopt;
    return timed_until_ms_ > elapsed_ms ? timed_until_ms_ - elapsed_ms : 0;
}

}  // namespace odp
