// SPDX-License-Identifier: GPL-3.0-or-later
// The break countdown: one tick a second, which the break session turns into what the window
// shows, until the break is over.
#include <QLabel>
#include <QPushButton>

#include "core/break/break_bar_text.h"
#include "core/files/data_files.h"
#include "gui/main_window/Unit6.h"
#include "gui/main_window/screen_covers.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/notice_label.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/run_timer.h"
#include "gui/widgets/text_convert.h"
#include "platform/music_player.h"
#include "platform/platform.h"

namespace {

void SetStatusFont(QLabel* status, odp::StatusFont style) {
    QFont font = status->font();
    font.setBold(style == odp::StatusFont::BoldOnly);
    if (style == odp::StatusFont::BoldOnly) {
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
    }
    status->setFont(font);
}

void Switch(RunTimer* timer, bool on) {
    if (on) {
        timer->SwitchOn();
    } else {
        timer->SwitchOff();
    }
}

}  // namespace

void TForm1::Timer1Timer() {
    // The date line shows the minute: it is formatted again only when the minute changes.
    const QDateTime now = platform_.Now();
    const qint64 minute =
        (now.date().toJulianDay() * 24 + now.time().hour()) * 60 + now.time().minute();
    if (minute != date_line_minute_) {
        date_line_minute_ = minute;
        const QString date_line = FormatDateLine(now);
        if (LDatum->text() != date_line) LDatum->setText(date_line);
    }
    ShowBreak(session_.Tick(random));
}

// Each field of the session's answer goes to its control; the bar comes last (see
// ProgressBarEx::ShowValues) and the attempt to come back after everything else, since the
// return it may bring is handled at once.
void TForm1::ShowBreak(const odp::BreakView& view) {
    if (view.caption) SetCaption(FromUtf8(*view.caption));
    if (view.app_title) SetApplicationTitle(FromUtf8(*view.app_title));
    if (view.clock) {
        const QString clock = FromUtf8(*view.clock);
        if (LHodiny->text() != clock) LHodiny->setText(clock);
    }
    if (view.clock_colour) SetTextColour(LHodiny, *view.clock_colour);
    if (view.status_colour) SetTextColour(LStatus, *view.status_colour);
    if (view.status_font != odp::StatusFont::Unchanged) SetStatusFont(LStatus, view.status_font);
    if (view.status) {
        // What leaving shows waits for the return (Aktivace): it is not said into another
        // application's window.
        if (session_.Phase() == odp::BreakPhase::Away) {
            LStatus->ShowUnsaid(FromUtf8(*view.status));
        } else {
            LStatus->ShowNotice(FromUtf8(*view.status));
        }
    }
    if (view.break_line) MPrestavka->SetText(FromUtf8(*view.break_line));
    if (view.timer) {
        Switch(Timer1, *view.timer == odp::BreakTimer::Countdown);
        Switch(Timer2, *view.timer == odp::BreakTimer::Reactivation);
    }
    if (view.stretch) {
        // The covers first: the break window, stretched last, keeps the focus.
        if (state.CoverScreens) covers_->Start();
        platform_.StretchOverScreen(this);
    }
    if (covers_->Running()) covers_->Follow();
    if (view.exit_allowed) {
        Button1->setEnabled(true);
        covers_->Stop();  // the break is over: the other screens are free again
    }
    if (view.bar_colour) ProgressBar1->SetBarColour(*view.bar_colour);
    ProgressBar1->ShowValues(view.elapsed, view.length);
    ProgressBar1->SetValueText(
        FromUtf8(odp::BreakBarText(session_.Phase(), view.elapsed, view.length)));
    if (view.pause_music) PauseMusic();
    if (view.end_sound) PlayEndSound();
    // Asked after a refused attempt: the desktop shows the window as wanting attention.
    if (view.alert) platform_.Alert(this);
    if (view.come_back) {
        // The application's own window and the window active in it are both this one.
        ForceForeground(this);
        platform_.RestoreApplication(this);
    }
}

// Neither passes a failure on: the player pauses quietly with no music open or no sound at
// all, and the end sound falls back to the system's own.
void TForm1::PauseMusic() { platform_.Music().Pause(); }

// The time left to the second, asked with a key: the bar tells it once a minute.
void TForm1::SayTimeLeft() {
    LStatus->Say(
        FromUtf8(odp::BreakTimeLeftText(session_.Phase(), session_.Elapsed(), session_.Length())));
}

void TForm1::PlayEndSound() {
    platform_.PlayEndSound(DataPath(state.DataDir, odp::kEndSoundFileName));
}
