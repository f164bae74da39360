// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/break/break_session.h"

#include <algorithm>
#include <limits>

#include "core/break/format.h"
#include "core/break/notices.h"
#include "core/diary/startup_texts.h"

namespace odp {
namespace {

// Penalties stop lengthening the break once it reaches this many seconds.
constexpr int32_t kPenaltyLimit = 600;
// The first notice comes with this tick, whatever the interval.
constexpr uint8_t kFirstNotice = 10;

}  // namespace

// Comes before Begin, which copies the length into the countdown. The phase and the elapsed
// seconds are not reset here.
void BreakSession::Configure(const Settings& settings) {
    notice_countdown_ = kFirstNotice;
    screen_raised_ = false;
    SetLength(settings.BreakLength);
    extension_seconds_ = settings.ExtensionSeconds;
    notice_interval_ = settings.NoticeInterval;
    patience_ = settings.Patience;
}

// Works on the configured length and patience, so it belongs after Configure, and before Begin if
// the clock is to show the longer break.
void BreakSession::LengthenForUnauthorisedExit() {
    SetLength(PenalisedBreakLength(length_, patience_));
}

BreakView BreakSession::Begin() {
    seconds_left_ = length_;
    phase_ = BreakPhase::Counting;
    BreakView view = View();
    view.clock = FormatMinSec(length_);
    return view;
}

// One second of the break. elapsed_ drives the bar and seconds_left_ the clock; they are counted
// separately.
BreakView BreakSession::Tick(RandomGenerator& random) {
    elapsed_ = std::min(elapsed_ + 1, length_);
    seconds_left_ -= 1;
    BreakView view = View();
    const std::string left = FormatMinSec(seconds_left_);
    view.caption = "Odpočník:o)     Do konce přestávky zbývá: " + left + " min";
    view.clock = left;

    // The notice cycle: a notice greys the second before the next one replaces it.
    notice_countdown_ = static_cast<uint8_t>(notice_countdown_ - 1);
    if (notice_countdown_ <= 1) view.status_colour = colours::kSilver;
    if (notice_countdown_ == 0) {
        // Asked for once per Configure, with the first notice.
        if (!screen_raised_) {
            view.stretch = true;
            screen_raised_ = true;
        }
        view.status_colour = colours::kBlack;
        view.status_font = StatusFont::NotBold;
        notice_countdown_ = notice_interval_;
        view.status = FramedNotice(static_cast<int>(random.Below(kNoticeCount)));
    }

    // The bar decides the end, not the seconds left.
    if (elapsed_ == length_) EndBreak(view);
    return view;
}

void BreakSession::EndBreak(BreakView& view) {
    phase_ = BreakPhase::Finished;
    view.timer = BreakTimer::None;
    view.exit_allowed = true;
    view.bar_colour = colours::kGreen;
    view.status_colour = colours::kGreen;
    view.clock_colour = colours::kGreen;
    view.status = "Konec přestávky! Nyní můžete program ukončit...";
    view.pause_music = true;
    view.end_sound = true;
}

// One second away. seconds_left_ now counts down to the attempt to come back, and the bar stands
// still.
BreakView BreakSession::ReactivationTick() {
    seconds_left_ -= 1;
    BreakView view = View();
    const std::string left = FormatMinSec(seconds_left_);
    view.caption = "Odpočník:o)   - - - Aktivuji se za: " + left + " min - - -";
    view.app_title = left + " Odpocnik";
    // At zero, and again each reactivation interval further below it while the window manager
    // keeps refusing; a tick still away after an attempt means it was refused.
    if (extension_seconds_ > 0) {
        const auto attempt_at = [this](int32_t left) {
            return left <= 0 && left % extension_seconds_ == 0;
        };
        // With an extension of 30, come_back is set at 0, -30 and -60, and alert one tick after
        // each, at -1, -31 and -61.
        view.come_back = attempt_at(seconds_left_);
        view.alert = attempt_at(seconds_left_ + 1);
    }
    return view;
}

// Any leave before the end makes the break start over, even one that only costs patience. With a
// patience of 2, the first two leaves warn and the third lengthens the break.
BreakView BreakSession::Leave() {
    BreakView view = View();
    view.pause_music = true;
    if (phase_ == BreakPhase::Finished) return view;

    if (patience_ != 0) {
        view.status = "Deaktivace programu. Jeste " + std::to_string(patience_) + "x a uvidíš!";
        patience_ = static_cast<uint8_t>(patience_ - 1);
    } else {
        // The limit is checked before adding, so it can be passed once: 590 with an extension of
        // 60 becomes 650, and later leaves add nothing.
        if (length_ >= kPenaltyLimit) {
            view.status = "Kdo chce kam, pomozme mu tam...";
        } else {
            view.status =
                "Tak dost už! Navyšuji přestávku o " + FormatMinSec(extension_seconds_) + " min";
            // A negative extension may shorten the break, but never below nothing.
            SetLength(int64_t{length_} + extension_seconds_);
        }
        // Needs seconds_left_ while it still holds the rest of the break, so it must be built
        // before the reactivation time replaces it below.
        view.break_line = "Deaktivace (zbývalo " + FormatMinSec(seconds_left_) +
                          "): Přestávka zvýšena na " + FormatMinSec(length_) + " min, konec za:";
    }
    phase_ = BreakPhase::Away;
    view.timer = BreakTimer::Reactivation;
    elapsed_ = 0;
    // The view was filled at the top with the old values, so both are written again.
    view.elapsed = elapsed_;
    view.length = length_;
    view.clock = FormatMinSec(length_);
    seconds_left_ = extension_seconds_;
    view.status_colour = colours::kRed;
    view.status_font = StatusFont::BoldOnly;
    // Reactivation ticks do not count this down, so the message stays a full interval after the
    // return.
    notice_countdown_ = notice_interval_;
    return view;
}

// Leave has already set elapsed_ to 0, so resetting seconds_left_ makes the bar and the clock
// start together. After the end of the break nothing changes.
BreakView BreakSession::Return() {
    if (phase_ == BreakPhase::Finished) return View();
    phase_ = BreakPhase::Counting;
    seconds_left_ = length_;
    BreakView view = View();
    view.timer = BreakTimer::Countdown;
    view.app_title = "Odpocnik:o)";
    return view;
}

BreakView BreakSession::View() const {
    BreakView view;
    view.elapsed = elapsed_;
    view.length = length_;
    return view;
}

// The bar holds no negative break, and the elapsed seconds never pass the length.
void BreakSession::SetLength(int64_t length) {
    // The 64-bit parameter lets a caller add an extension without overflow; the sum is cut to the
    // 32-bit range only here.
    length_ =
        static_cast<int32_t>(std::clamp<int64_t>(length, 0, std::numeric_limits<int32_t>::max()));
    elapsed_ = std::min(elapsed_, length_);
}

// A short loss of focus does not count as leaving: it only starts the grace, and coming back in
// time cancels it. Being active with no grace running is a return.
LeavingGrace::Step LeavingGrace::Changed(bool active) {
    if (active) {
        if (!waiting_) return Step::Return;
        waiting_ = false;
        return Step::CancelGrace;
    }
    // A repeated loss does not start the grace again, so it cannot be drawn out.
    if (waiting_) return Step::None;
    waiting_ = true;
    return Step::StartGrace;
}

LeavingGrace::Step LeavingGrace::Expired(bool active) {
    // A timer that fires after its grace was cancelled is ignored.
    if (!waiting_) return Step::None;
    waiting_ = false;
    return active ? Step::None : Step::Leave;
}

// Sets the starting point without reporting it; only later differences from it are told.
void ActiveWord::Start(bool toolkit, std::optional<bool> ours) {
    toolkit_ = toolkit;
    ours_ = ours;
    reported_ = Active();
}

std::optional<bool> ActiveWord::Toolkit(bool active) {
    toolkit_ = active;
    return Report();
}

std::optional<bool> ActiveWord::WindowManager(std::optional<bool> ours) {
    ours_ = ours;
    return Report();
}

// An empty result means no change, while false means the window became inactive, so callers must
// test for a value before reading it.
std::optional<bool> ActiveWord::Report() {
    if (Active() == reported_) return std::nullopt;
    reported_ = Active();
    return reported_;
}

}  // namespace odp
