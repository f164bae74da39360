// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The break of one run: its length with the penalties, the seconds it has come, whether the
// user is there, the reactivation countdown, the warnings left and the notice cycle. Each
// operation answers with what the main window must show; the window keeps none of these
// numbers. The widths are deliberate: the 8-bit counters wrap modulo 256.
#include <cstdint>
#include <optional>
#include <string>

#include "core/files/random.h"
#include "core/files/settings.h"

namespace odp {

enum class BreakPhase { Counting, Away, Finished };

// The one-second timer that runs: the break countdown, the reactivation countdown or none.
enum class BreakTimer { Countdown, Reactivation, None };

// How the status line's font changes: a warning is bold and nothing else, a notice loses
// the bold and keeps any other style.
enum class StatusFont { Unchanged, NotBold, BoldOnly };

// What the window shows after an operation. An empty field leaves its control as it is.
// Texts are UTF-8.
struct BreakView {
    int32_t elapsed = 0;  // the bar: `elapsed` of `length` seconds
    int32_t length = 0;
    std::optional<std::string> caption;    // the main window's caption
    std::optional<std::string> app_title;  // the taskbar entry's title
    std::optional<std::string> clock;      // the big clock
    std::optional<Rgb> clock_colour;
    std::optional<std::string> status;  // the status line
    std::optional<Rgb> status_colour;
    StatusFont status_font = StatusFont::Unchanged;
    std::optional<std::string> break_line;  // the one-line break memo
    std::optional<Rgb> bar_colour;
    std::optional<BreakTimer> timer;  // the timer that runs from now on
    bool stretch = false;             // over the whole screen, once a run
    bool come_back = false;           // bring the window to the front and restore it
    bool alert = false;               // the last attempt was refused: ask for attention
    bool pause_music = false;
    bool end_sound = false;
    bool exit_allowed = false;  // the exit button becomes usable
};

class BreakSession {
public:
    // The settings of the run: length, extension, notice interval and patience. The notice
    // cycle starts at 10 ticks whatever the interval, and the screen is not yet stretched.
    void Configure(const Settings& settings);
    // After an unauthorised exit the break is its length times the warnings.
    void LengthenForUnauthorisedExit();
    // The countdown of the run begins over the whole break.
    BreakView Begin();

    // One second of the break countdown.
    BreakView Tick(RandomGenerator& random);
    // One second of the reactivation countdown.
    BreakView ReactivationTick();
    // The application lost activation: the break starts over, with a warning or a penalty.
    BreakView Leave();
    // The application became active, by the user or by coming back on its own.
    BreakView Return();

    BreakPhase Phase() const { return phase_; }
    bool Finished() const { return phase_ == BreakPhase::Finished; }
    int32_t Length() const { return length_; }
    int32_t Elapsed() const { return elapsed_; }
    // Of the break while counting, until the attempt to come back while away.
    int32_t SecondsLeft() const { return seconds_left_; }
    int32_t ExtensionSeconds() const { return extension_seconds_; }
    uint8_t Patience() const { return patience_; }
    uint8_t NoticeCountdown() const { return notice_countdown_; }
    uint8_t NoticeInterval() const { return notice_interval_; }
    bool ScreenRaised() const { return screen_raised_; }

private:
    BreakView View() const;
    void EndBreak(BreakView& view);
    void SetLength(int64_t length);

    BreakPhase phase_ = BreakPhase::Counting;
    int32_t length_ = 30;  // until configured: the bar as the window is designed
    int32_t elapsed_ = 0;  // never beyond the length
    int32_t seconds_left_ = 0;
    int32_t extension_seconds_ = 0;
    uint8_t patience_ = 0;
    uint8_t notice_countdown_ = 0;
    uint8_t notice_interval_ = 0;
    bool screen_raised_ = false;
};

}  // namespace odp

namespace odp {

// Under X11 the application is reported inactive for a moment whenever the focus passes
// between two of its own windows (a message box opening or closing, the report window), so
// only an inactivity that outlasts a short grace counts as leaving, and the activation that
// ends such a blink is no return either.
class LeavingGrace {
public:
    static constexpr int kGraceMs = 250;
    enum class Step { None, StartGrace, CancelGrace, Leave, Return };

    // The application's activation changed.
    Step Changed(bool active);
    // The grace ran out; `active` is whether the application is active by now.
    Step Expired(bool active);

private:
    bool waiting_ = false;
};

// Whether the application is active. Where the window manager publishes its active window,
// its word decides: the toolkit may call the application active while the keyboard stays
// with another program, for instance after a refused request to come to the front. The
// toolkit's word counts alone only where the window manager says nothing.
class ActiveWord {
public:
    // `ours`: the window manager's active window is one of the program's own; empty where
    // the window manager publishes none.
    void Start(bool toolkit, std::optional<bool> ours);
    // Each answers with the activity when it differs from the one last answered.
    std::optional<bool> Toolkit(bool active);
    std::optional<bool> WindowManager(std::optional<bool> ours);
    bool Active() const { return ours_.value_or(toolkit_); }

private:
    std::optional<bool> Report();

    bool toolkit_ = true;
    std::optional<bool> ours_;
    bool reported_ = true;
};

}  // namespace odp
