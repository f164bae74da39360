// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving for another application and coming back: the break starts over, and after the
// warnings run out every departure lengthens it.
#include <QLabel>

#include "core/format.h"
#include "gui/Unit6.h"
#include "gui/run_timer.h"
#include "gui/text_convert.h"
#include "gui/widgets.h"
#include "platform/platform.h"

namespace {
// Penalties stop lengthening the break once it reaches this many seconds.
constexpr int32_t kPenaltyLimit = 600;
}  // namespace

void TForm1::Deaktivace() {
    PauseMusic();
    if (state.BreakFinished) return;

    int32_t length = ProgressBar1->Max();
    if (state.Patience != 0) {
        LStatus->setText(
            QStringLiteral("Deaktivace programu. Jeste %1x a uvidíš!").arg(state.Patience));
        state.Patience = static_cast<uint8_t>(state.Patience - 1);
    } else {
        if (length >= kPenaltyLimit) {
            LStatus->setText(QStringLiteral("Kdo chce kam, pomozme mu tam..."));
        } else {
            LStatus->setText(QStringLiteral("Tak dost už! Navyšuji přestávku o ") +
                             FromUtf8(odp::FormatMinSec(state.ExtensionSeconds)) +
                             QStringLiteral(" min"));
            // A negative extension may shorten the break, but never below nothing.
            const int64_t raised = int64_t{length} + state.ExtensionSeconds;
            length = static_cast<int32_t>(std::clamp<int64_t>(raised, 0, INT32_MAX));
            ProgressBar1->SetMax(length);
        }
        MPrestavka->SetText(QStringLiteral("Deaktivace (zbývalo ") +
                            FromUtf8(odp::FormatMinSec(state.SecondsLeft)) +
                            QStringLiteral("): Přestávka zvýšena na ") +
                            FromUtf8(odp::FormatMinSec(length)) +
                            QStringLiteral(" min, konec za:"));
    }
    Timer1->SwitchOff();
    Timer2->SwitchOn();
    ProgressBar1->SetPosition(0);
    LHodiny->setText(FromUtf8(odp::FormatMinSec(length)));
    state.SecondsLeft = state.ExtensionSeconds;
    SetTextColour(LStatus, odp::colours::kRed);
    QFont font = LStatus->font();
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    LStatus->setFont(font);
    state.NoticeCountdown = state.NoticeInterval;
}

void TForm1::Timer2Timer() {
    state.SecondsLeft -= 1;
    const QString left = FromUtf8(odp::FormatMinSec(state.SecondsLeft));
    SetCaption(QStringLiteral("Odpočník:o)   - - - Aktivuji se za: ") + left +
               QStringLiteral(" min - - -"));
    SetApplicationTitle(left + QStringLiteral(" Odpocnik"));
    if (state.SecondsLeft == 0) {
        // The application's own window and the window active in it are both this one.
        ForceForeground(this);
        platform_.RestoreApplication(this);
    }
}

void TForm1::ForceForeground(QWidget* window) { platform_.BringToFront(window); }

// The taskbar entry is the main window itself; its icon name is what the desktop shows for
// it when minimised, which is when the user needs the countdown there.
void TForm1::SetApplicationTitle(const QString& title) {
    if (windowIconText() != title) setWindowIconText(title);
}

void TForm1::Aktivace() {
    if (state.BreakFinished) return;
    Timer1->SwitchOn();
    Timer2->SwitchOff();
    state.SecondsLeft = ProgressBar1->Max();
    SetApplicationTitle(QStringLiteral("Odpocnik:o)"));
}
