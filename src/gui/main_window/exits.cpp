// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways a run ends: the allowed exit after the break with an activity named, and
// the unauthorised one at any time.
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>

#include "gui/main_window/Unit6.h"
#include "gui/widgets/run_timer.h"
#include "platform/platform.h"

namespace {
// Typed text counts only when it is one of the items; otherwise no activity is chosen.
int ChosenActivity(const QComboBox* combo) {
    const int index = combo->currentIndex();
    if (index >= 0 && combo->itemText(index) == combo->currentText()) return index;
    return combo->findText(combo->currentText(), Qt::MatchExactly);
}
}  // namespace

void TForm1::StiskOK() {
    if (termination_requested_) return;
    if (Timer1->isActive()) {
        platform_.ShowMessage(this, QStringLiteral("Program nelze ukončit před uplynutím\r"
                                                   "bezpečnostního časového limitu!"));
        return;
    }
    BuildDeferredPages();
    const int activity = ChosenActivity(ComboBox1);
    if (activity < 0) {
        LCinnost2->setText(QStringLiteral("- - - Činnost musí být vyplněna! - - -"));
        PageControl1->setCurrentWidget(TabSheet3);
        ComboBox1->setFocus();
        ComboBox1->showPopup();
        return;
    }
    // The end box says the data are saved while the notes are still to be: a logout that
    // comes meanwhile waits for them.
    emit allowedExitBegun();
    const auto ended = qScopeGuard([this] { emit allowedExitEnded(); });
    // A failed recording leaves the run going, so the exit can be tried again.
    if (!Guarded([this, activity] { RecordRun(activity); })) return;
    SaveNotes(MAktualne, ComboPozn);
    RequestTermination();
}

void TForm1::KonecAltF41Click() {
    if (termination_requested_) return;
    // Even when the record cannot be written the user gets out: the failure is shown first.
    Guarded([this] { RecordRun(-1); });
    RequestTermination();
}
