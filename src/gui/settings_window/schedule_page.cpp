// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/schedule/timer_control.h"
#include "gui/settings_window/form_rows.h"
#include "gui/settings_window/settings_window.h"

// The page "Rozvrh" and what the window knows of the timer.

namespace {

// Builds and reads the schedule page, and keeps track of what the service manager says of the
// timer. Ask starts a read and RunSteps starts changes; reading_ and running_ mark them as under
// way until TimerRead, StepsDone or ManagerFailed clears them. A save made before the timer's
// state is known waits in queued_ and runs from TimerRead. StateLine and ShowSwitch turn these
// flags into the status text and the state of the switch and the save button.
QString NextBreak(qint64 realtime_us) {
    // Microseconds become milliseconds, and the date and time are then read in local time.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(realtime_us / 1000);
    const QDate date = when.date();
    const QTime time = when.time();
    // daysTo counts calendar days, not spans of 24 hours: at 23:50 a break due at 0:10 is 1 day
    // away.
    return Utf8(odp::NextBreakText(int(QDate::currentDate().daysTo(date)), date.day(), date.month(),
                                   time.hour(), time.minute()));
}

// What the warning's field shows: the file's warning, or the default where it has none.
int32_t WarningShown(const odp::SettingsFileValues& values) {
    return values.Warning > 0 ? values.Warning : odp::SettingsFileValues{}.Warning;
}

}  // namespace

void SettingsWindow::BuildSchedulePage() {
    SchedulePage = new QWidget(this);
    auto* layout = new QVBoxLayout(SchedulePage);
    ScheduleOn = new QCheckBox(QStringLiteral("Přestávky podle &rozvrhu"), SchedulePage);
    layout->addWidget(ScheduleOn);

    auto* form = new QFormLayout;
    Interval = new QLineEdit(SchedulePage);
    AddFieldRow(form, QStringLiteral("&Interval:"), Interval,
                QStringLiteral("minut (10 až 240) od konce přestávky"), SchedulePage);
    layout->addLayout(form);

    NaturalBreak = new QCheckBox(QStringLiteral("Nahradit přestávku &nepřítomností"), SchedulePage);
    layout->addWidget(NaturalBreak);
    WaitFullScreen =
        new QCheckBox(QStringLiteral("Počkat, když běží &celoobrazovková aplikace"), SchedulePage);
    layout->addWidget(WaitFullScreen);
    auto* wait_form = new QFormLayout;
    wait_form->setContentsMargins(24, 0, 0, 0);
    LongestWait = new QLineEdit(SchedulePage);
    AddFieldRow(wait_form, QStringLiteral("Nejvýše:"), LongestWait, QStringLiteral("minut"),
                SchedulePage);
    layout->addLayout(wait_form);
    WaitDuringCall = new QCheckBox(
        QStringLiteral("Počkat během &hovoru, sdílení obrazovky nebo filmu"), SchedulePage);
    layout->addWidget(WaitDuringCall);
    // toggled comes only when the tick changes, so ShowSchedule also sets the field's state
    // itself.
    connect(WaitFullScreen, &QCheckBox::toggled, LongestWait, &QWidget::setEnabled);

    auto* warning = new QHBoxLayout;
    WarnFirst = new QCheckBox(QStringLiteral("Upozornit &předem"), SchedulePage);
    warning->addWidget(WarnFirst);
    Warning = new QLineEdit(SchedulePage);
    // Field and unit share one widget, so ShowWarningRows can grey both with one call.
    warning_row_ = WithUnit(Warning, QStringLiteral("minut:sekund (0:10 až 10:00)"), SchedulePage);
    warning->addWidget(warning_row_, 1);
    layout->addLayout(warning);
    // The postpone is offered in the warning: without one there is nothing to set.
    postpone_box_ = new QWidget(SchedulePage);
    auto* postpone_form = new QFormLayout(postpone_box_);
    postpone_form->setContentsMargins(24, 0, 0, 0);
    Postpone = new QLineEdit(SchedulePage);
    AddFieldRow(postpone_form, QStringLiteral("&Odložit o:"), Postpone,
                QStringLiteral("min (1 až 60)"), postpone_box_);
    MostPostpones = new QLineEdit(SchedulePage);
    AddFieldRow(postpone_form, QStringLiteral("Nejvýše od&ložit:"), MostPostpones,
                QStringLiteral("krát (0 až 10)"), postpone_box_);
    layout->addWidget(postpone_box_);
    connect(WarnFirst, &QCheckBox::toggled, this, &SettingsWindow::ShowWarningRows);
    layout->addStretch(1);
}

void SettingsWindow::ShowSchedule() {
    // The interval is passed without a key of the settings file; when none is known the default is
    // shown.
    SetShown(Interval, std::nullopt,
             std::to_string(interval_minutes_.value_or(odp::kDefaultIntervalMinutes)));
    // A stored 0 means no waiting. The field then offers 900 seconds, 15 minutes, ready for when
    // the box is ticked. ReadSchedulePage starts from the same number, and the two must stay
    // equal.
    const int32_t wait = values_.LongestFullScreenWait > 0 ? values_.LongestFullScreenWait : 900;
    SetShown(LongestWait, odp::NumberKey::LongestWait, odp::FieldText(odp::kWaitField, wait));
    NaturalBreak->setChecked(values_.NaturalBreak);
    WaitFullScreen->setChecked(values_.LongestFullScreenWait > 0);
    LongestWait->setEnabled(WaitFullScreen->isChecked());
    WaitDuringCall->setChecked(values_.WaitDuringCall);
    SetShown(Warning, odp::NumberKey::Warning,
             odp::FieldText(odp::kWarningField, WarningShown(values_)));
    // The file keeps whole minutes while FieldText is given seconds: 5 is passed as 300, and
    // ReadSchedulePage divides 300 by 60 to store 5 again.
    SetShown(Postpone, odp::NumberKey::Postpone,
             odp::FieldText(odp::kPostponeField, values_.PostponeMinutes * 60));
    SetShown(MostPostpones, odp::NumberKey::MostPostpones, std::to_string(values_.MostPostpones));
    WarnFirst->setChecked(values_.Warning > 0);
    // Needed even after setChecked: if the tick already matched, no signal came and the rows would
    // keep their old state.
    ShowWarningRows();
}

void SettingsWindow::ShowWarningRows() {
    warning_row_->setEnabled(WarnFirst->isChecked());
    postpone_box_->setEnabled(WarnFirst->isChecked());
}

bool SettingsWindow::ReadSchedulePage(odp::SettingsFileValues& after, int32_t& interval_seconds) {
    int32_t wait = values_.LongestFullScreenWait > 0 ? values_.LongestFullScreenWait : 900;
    int32_t warning = WarningShown(values_);
    int32_t postpone_seconds = values_.PostponeMinutes * 60;
    // Fields that are off keep what the file has, whatever text they were left with.
    const bool warn = WarnFirst->isChecked();
    // The chain stops at the first field that is refused, so later ones are not read. On false,
    // after may be partly filled and must not be written.
    if (!ReadChanged(Interval, odp::kIntervalField, interval_seconds, after) ||
        (WaitFullScreen->isChecked() && !ReadChanged(LongestWait, odp::kWaitField, wait, after)) ||
        (warn &&
         (!ReadChanged(Warning, odp::kWarningField, warning, after) ||
          !ReadChanged(Postpone, odp::kPostponeField, postpone_seconds, after) ||
          !ReadChanged(MostPostpones, odp::kPostponeCountField, after.MostPostpones, after)))) {
        return false;
    }
    after.NaturalBreak = NaturalBreak->isChecked();
    after.LongestFullScreenWait = WaitFullScreen->isChecked() ? wait : 0;
    after.WaitDuringCall = WaitDuringCall->isChecked();
    // The 0 stored for an unticked box is what ShowSchedule later takes as no warning.
    after.Warning = warn ? warning : 0;
    after.PostponeMinutes = postpone_seconds / 60;
    return true;
}

void SettingsWindow::RunSteps(bool new_drop_in, bool want_on) {
    const std::vector<odp::TimerStep> steps =
        odp::TimerSteps(timer_.enabled, timer_.active, want_on, new_drop_in);
    // The timer is already as wanted. Nothing is sent, so no answer will come to refresh the
    // window, and it is refreshed here.
    if (steps.empty()) {
        Show();
        return;
    }
    // Set before the steps start, so the window is already locked and a failure is recognised as
    // one of the steps.
    running_ = true;
    Show();
    manager_.Run(QList<ServiceManager::Step>(steps.begin(), steps.end()));
}

// Asks the manager for the timer's state, or again once the answer or the steps now on their
// way have come.
void SettingsWindow::Ask() {
    if (reading_ || running_) {
        // However many requests arrive meanwhile, they are remembered as one and lead to one more
        // read.
        read_again_ = true;
        return;
    }
    reading_ = true;
    read_again_ = false;
    manager_.ReadTimer();
}

void SettingsWindow::TimerRead(const TimerState& state) {
    reading_ = false;
    timer_ = state;
    known_ = Known::Yes;
    if (queued_) {
        const QueuedSave save = *queued_;
        // Cleared before the steps run, because a waiting save keeps the save button off.
        queued_.reset();
        // Without a wish of its own the save keeps the timer as just read; either enabled or
        // active counts as on.
        RunSteps(save.new_drop_in, save.want_on.value_or(state.enabled || state.active));
    } else {
        Show();
    }
    // If the queued save has just started steps, Ask only sets the mark again, and the read
    // follows from StepsDone.
    if (read_again_) Ask();
}

void SettingsWindow::StepsDone() {
    // Must come before Ask, which would otherwise only make a note. The new state is read, not
    // assumed from the steps.
    running_ = false;
    Ask();
}

void SettingsWindow::ManagerFailed(bool no_manager, const QString& message) {
    // Taken before the flags are cleared, as it decides below between reading again and giving up.
    const bool steps_failed = running_;
    running_ = false;
    reading_ = false;
    read_again_ = false;
    if (no_manager) {
        known_ = Known::NoManager;
        queued_.reset();
    } else {
        errors_ << QStringLiteral("Správce služeb ohlásil chybu:\n") + message;
        // Steps may have run half-way: the switch shows nothing until the timer is read
        // again; when that fails too, the state stays unknown.
        known_ = steps_failed ? Known::Asking : Known::Unknown;
        if (!steps_failed) queued_.reset();
    }
    Show();
    // Only failed steps lead here. If this read fails as well, running_ is already false, the
    // state becomes Unknown and no further read starts, so failures cannot loop.
    if (known_ == Known::Asking) Ask();
}

QString SettingsWindow::StateLine() const {
    if (running_) return QStringLiteral("Ukládám…");
    const bool saved = saved_ && errors_.isEmpty();
    QString line;
    switch (known_) {
        case Known::NoManager:
            // Returned at once because this text takes the saved result itself; the saved sentence
            // below would repeat it.
            return Utf8(odp::NoServiceManagerText(saved));
        case Known::Asking:
            line = Utf8(odp::kAskingText);
            break;
        case Known::Unknown:
            line = Utf8(odp::kStateUnknownText);
            break;
        case Known::Yes:
            line = Utf8(odp::TimerStateText(
                {timer_.enabled, timer_.active, timer_.break_open},
                timer_.next_elapse ? NextBreak(*timer_.next_elapse).toStdString() : std::string()));
            break;
    }
    return saved ? Utf8(odp::kSavedText) + QLatin1Char(' ') + line : line;
}

void SettingsWindow::ShowSwitch() {
    const bool known = known_ == Known::Yes;
    ScheduleOn->setEnabled(known && !running_);
    SaveButton->setEnabled(file_readable_ && !running_ && !queued_);
    if (!known) {
        // Neither on nor off: the window does not know, and shows no wish of its own.
        switch_shows_.reset();
        if (known_ == Known::NoManager) {
            ScheduleOn->setTristate(false);
            ScheduleOn->setChecked(false);
        } else {
            ScheduleOn->setCheckState(Qt::PartiallyChecked);
        }
        return;
    }
    const bool on = timer_.enabled || timer_.active;
    // A choice not yet saved stays until the timer itself goes on or off.
    if (switch_shows_ == on) return;
    // Showing the partly checked state made the box tristate; unless that is undone, clicks would
    // also step through the middle state.
    ScheduleOn->setTristate(false);
    ScheduleOn->setChecked(on);
    switch_shows_ = on;
}
