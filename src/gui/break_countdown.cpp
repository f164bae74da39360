// SPDX-License-Identifier: GPL-3.0-or-later
// The break countdown: one tick a second until the bar is full.
#include <QLabel>
#include <QPushButton>

#include "core/data_files.h"
#include "core/format.h"
#include "core/notices.h"
#include "gui/Unit6.h"
#include "gui/run_timer.h"
#include "gui/text_convert.h"
#include "gui/widgets.h"
#include "platform/music_player.h"
#include "platform/platform.h"

void TForm1::Timer1Timer() {
    const ProgressBarEx::HeldDisplay one_repaint(*ProgressBar1);
    // The date line shows the minute: it is formatted again only when the minute changes.
    const QDateTime now = platform_.Now();
    const qint64 minute =
        (now.date().toJulianDay() * 24 + now.time().hour()) * 60 + now.time().minute();
    if (minute != date_line_minute_) {
        date_line_minute_ = minute;
        const QString date_line = FormatDateLine(now);
        if (LDatum->text() != date_line) LDatum->setText(date_line);
    }
    ProgressBar1->SetPosition(ProgressBar1->Position() + 1);
    state.SecondsLeft -= 1;
    const QString left = FromUtf8(odp::FormatMinSec(state.SecondsLeft));
    SetCaption(QStringLiteral("Odpočník:o)     Do konce přestávky zbývá: ") + left +
               QStringLiteral(" min"));
    if (LHodiny->text() != left) LHodiny->setText(left);

    // Notice cycle.
    state.NoticeCountdown = static_cast<uint8_t>(state.NoticeCountdown - 1);
    if (state.NoticeCountdown <= 1) SetTextColour(LStatus, odp::colours::kSilver);
    if (state.NoticeCountdown == 0) {
        if (!state.ScreenRaised) {
            platform_.StretchOverScreen(this);
            state.ScreenRaised = true;
        }
        SetTextColour(LStatus, odp::colours::kBlack);
        QFont font = LStatus->font();
        font.setBold(false);
        LStatus->setFont(font);
        state.NoticeCountdown = state.NoticeInterval;
        const int number = static_cast<int>(random.Below(odp::kNoticeCount));
        LStatus->setText(FromUtf8(odp::FramedNotice(number)));
    }

    // End of the break.
    if (ProgressBar1->Position() == ProgressBar1->Max()) {
        Timer1->SwitchOff();
        state.BreakFinished = true;
        Button1->setEnabled(true);
        ProgressBar1->SetBarColour(odp::colours::kGreen);
        SetTextColour(LStatus, odp::colours::kGreen);
        SetTextColour(LHodiny, odp::colours::kGreen);
        LStatus->setText(QStringLiteral("Konec přestávky! Nyní můžete program ukončit..."));
        PauseMusic();
        PlayEndSound();
    }
}

// Neither passes a failure on: the player pauses quietly with no music open or no sound at
// all, and the end sound falls back to the system's own.
void TForm1::PauseMusic() { platform_.Music().Pause(); }

void TForm1::PlayEndSound() {
    platform_.PlayEndSound(DataPath(state.DataDir, odp::kEndSoundFileName));
}
