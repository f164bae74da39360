// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/schedule_window/schedule_dialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/files/setup_error.h"

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString NextBreak(qint64 realtime_us) {
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(realtime_us / 1000);
    const QDate date = when.date();
    const QTime time = when.time();
    return Utf8(odp::NextBreakText(int(QDate::currentDate().daysTo(date)), date.day(), date.month(),
                                   time.hour(), time.minute()));
}

// What the service manager does to the timer for a schedule switched on or off, once a new
// drop-in is written or not.
QList<ServiceManager::Step> TimerSteps(const TimerState& timer, bool want_on, bool new_drop_in) {
    using Step = ServiceManager::Step;
    QList<Step> steps;
    if (new_drop_in) steps << Step::Reload;
    if (want_on) {
        if (!timer.enabled) steps << Step::Enable;
        if (!timer.active) {
            steps << Step::Start;
        } else if (new_drop_in) {
            // The new interval counts from now.
            steps << Step::Restart;
        }
    } else {
        if (timer.active) steps << Step::Stop;
        if (timer.enabled) steps << Step::Disable;
    }
    return steps;
}

// A field with a word after it ("minut").
QWidget* WithUnit(QLineEdit* field, const QString& unit, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000:00")) + 16);
    layout->addWidget(field);
    auto* label = new QLabel(unit, row);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label, 1);
    return row;
}

}  // namespace

ScheduleDialog::ScheduleDialog(ServiceManager& manager, ScheduleDialogPaths paths, QWidget* parent)
    : QDialog(parent), manager_(manager), paths_(std::move(paths)) {
    setWindowTitle(QStringLiteral("Rozvrh přestávek"));
    BuildControls();
    QString problem;
    try {
        values_ = odp::LoadScheduleFileValues(paths_.settings_file);
    } catch (const odp::SetupError& error) {
        // Saving over a file that could not be read would lose what it holds.
        file_readable_ = false;
        problem = QString::fromUtf8(error.what());
    }
    interval_minutes_ = odp::CurrentIntervalMinutes(paths_.drop_in_dir);
    ShowValues();
    connect(&manager_, &ServiceManager::timerRead, this, &ScheduleDialog::TimerRead);
    connect(&manager_, &ServiceManager::failed, this, &ScheduleDialog::ManagerFailed);
    connect(&manager_, &ServiceManager::stepsDone, this, &ScheduleDialog::StepsDone);
    Status->setText(problem.isEmpty() ? QStringLiteral("Zjišťuji stav rozvrhu…") : problem);
    SaveButton->setEnabled(file_readable_);
    ScheduleOn->setEnabled(false);
    manager_.ReadTimer();
}

void ScheduleDialog::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    ScheduleOn = new QCheckBox(QStringLiteral("Přestávky podle &rozvrhu"), this);
    layout->addWidget(ScheduleOn);

    auto* form = new QFormLayout;
    Interval = new QLineEdit(this);
    form->addRow(QStringLiteral("&Interval:"),
                 WithUnit(Interval, QStringLiteral("minut (10 až 240) od konce přestávky"), this));
    BreakLength = new QLineEdit(this);
    form->addRow(QStringLiteral("&Délka přestávky:"),
                 WithUnit(BreakLength, QStringLiteral("minut:sekund (například 2:00)"), this));
    layout->addLayout(form);

    NaturalBreak = new QCheckBox(QStringLiteral("Nahradit přestávku &nepřítomností"), this);
    layout->addWidget(NaturalBreak);
    WaitFullScreen =
        new QCheckBox(QStringLiteral("Počkat, když běží &celoobrazovková aplikace"), this);
    layout->addWidget(WaitFullScreen);
    auto* wait_form = new QFormLayout;
    wait_form->setContentsMargins(24, 0, 0, 0);
    LongestWait = new QLineEdit(this);
    wait_form->addRow(QStringLiteral("Nejvýše:"),
                      WithUnit(LongestWait, QStringLiteral("minut"), this));
    layout->addLayout(wait_form);
    WaitDuringCall =
        new QCheckBox(QStringLiteral("Počkat během &hovoru, sdílení obrazovky nebo filmu"), this);
    layout->addWidget(WaitDuringCall);
    connect(WaitFullScreen, &QCheckBox::toggled, LongestWait, &QWidget::setEnabled);

    Status = new QLabel(this);
    Status->setTextFormat(Qt::PlainText);
    Status->setWordWrap(true);
    Status->setMinimumWidth(Status->fontMetrics().averageCharWidth() * 56);
    layout->addSpacing(6);
    layout->addWidget(Status);

    auto* buttons = new QDialogButtonBox(this);
    SaveButton = buttons->addButton(QStringLiteral("&Uložit"), QDialogButtonBox::AcceptRole);
    CloseButton = buttons->addButton(QStringLiteral("&Zavřít"), QDialogButtonBox::RejectRole);
    SaveButton->setDefault(true);
    // Saving keeps the window open, so the answer about the next break can be read.
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    connect(SaveButton, &QPushButton::clicked, this, &ScheduleDialog::Save);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ScheduleDialog::ShowValues() {
    interval_shown_ = QString::number(interval_minutes_);
    break_shown_ = Utf8(odp::FieldText(odp::kBreakField, values_.BreakLength));
    const int32_t wait = values_.LongestFullScreenWait > 0 ? values_.LongestFullScreenWait : 900;
    wait_shown_ = Utf8(odp::FieldText(odp::kWaitField, wait));
    Interval->setText(interval_shown_);
    BreakLength->setText(break_shown_);
    LongestWait->setText(wait_shown_);
    NaturalBreak->setChecked(values_.NaturalBreak);
    WaitFullScreen->setChecked(values_.LongestFullScreenWait > 0);
    LongestWait->setEnabled(WaitFullScreen->isChecked());
    WaitDuringCall->setChecked(values_.WaitDuringCall);
}

bool ScheduleDialog::ReadChanged(QLineEdit* field, const odp::FieldRule& rule, const QString& shown,
                                 int32_t& value) {
    if (field->text().trimmed() == shown) return true;
    const auto read = odp::ReadField(rule, field->text().toStdString());
    if (!read) {
        Status->setText(Utf8(rule.error));
        field->setFocus();
        field->selectAll();
        return false;
    }
    value = *read;
    return true;
}

void ScheduleDialog::Save() {
    int32_t interval_seconds = interval_minutes_ * 60;
    odp::ScheduleFileValues after = values_;
    int32_t wait = values_.LongestFullScreenWait > 0 ? values_.LongestFullScreenWait : 900;
    if (!ReadChanged(Interval, odp::kIntervalField, interval_shown_, interval_seconds) ||
        !ReadChanged(BreakLength, odp::kBreakField, break_shown_, after.BreakLength) ||
        (WaitFullScreen->isChecked() &&
         !ReadChanged(LongestWait, odp::kWaitField, wait_shown_, wait))) {
        return;
    }
    after.NaturalBreak = NaturalBreak->isChecked();
    after.LongestFullScreenWait = WaitFullScreen->isChecked() ? wait : 0;
    after.WaitDuringCall = WaitDuringCall->isChecked();
    const int interval = interval_seconds / 60;
    const bool was_on = timer_known_ && (timer_.enabled || timer_.active);
    const bool want_on = timer_known_ ? ScheduleOn->isChecked() : was_on;
    // Switching on writes the interval too, so the timer counts the one shown.
    const bool new_drop_in = interval != interval_minutes_ || (want_on && !was_on);
    try {
        odp::SaveSettingsEdits(paths_.settings_file, odp::EditsBetween(values_, after),
                               paths_.new_data_dir);
        values_ = after;
        if (new_drop_in) {
            odp::WriteTimerDropIn(paths_.drop_in_dir, interval);
            interval_minutes_ = interval;
        }
    } catch (const odp::SetupError& error) {
        Status->setText(QString::fromUtf8(error.what()));
        return;
    }
    ShowValues();
    saved_ = true;
    if (!timer_known_) {
        Status->setText(manager_missing_ ? Utf8(odp::NoServiceManagerText(true))
                                         : QStringLiteral("Nastavení je uložené."));
        return;
    }
    SetBusy(true);
    Status->setText(QStringLiteral("Ukládám…"));
    manager_.Run(TimerSteps(timer_, want_on, new_drop_in));
}

void ScheduleDialog::StepsDone() { manager_.ReadTimer(); }

void ScheduleDialog::TimerRead(const TimerState& state) {
    timer_ = state;
    timer_known_ = true;
    manager_missing_ = false;
    SetBusy(false);
    ScheduleOn->setEnabled(true);
    ScheduleOn->setChecked(state.enabled || state.active);
    QString text;
    if (!state.enabled && !state.active) {
        text = Utf8(odp::kScheduleOffText);
    } else if (state.next_elapse) {
        text = NextBreak(*state.next_elapse);
    } else {
        text = QStringLiteral("Rozvrh je zapnutý, časovač zatím neběží.");
    }
    if (saved_ && manager_error_.isEmpty()) text = QStringLiteral("Nastavení je uložené. ") + text;
    if (!manager_error_.isEmpty()) text = manager_error_ + QStringLiteral("\n\n") + text;
    manager_error_.clear();
    Status->setText(text);
}

void ScheduleDialog::ManagerFailed(bool no_manager, const QString& message) {
    SetBusy(false);
    if (no_manager) {
        manager_missing_ = true;
        timer_known_ = false;
        ScheduleOn->setEnabled(false);
        Status->setText(Utf8(odp::NoServiceManagerText(saved_)));
        return;
    }
    const bool again = manager_error_.isEmpty() && timer_known_;
    manager_error_ = QStringLiteral("Správce služeb ohlásil chybu:\n") + message;
    Status->setText(manager_error_);
    if (again) {
        // Steps may have run half-way: what the switch shows must be what the timer does.
        SetBusy(true);
        manager_.ReadTimer();
        return;
    }
    manager_error_.clear();
}

void ScheduleDialog::SetBusy(bool busy) {
    SaveButton->setEnabled(!busy && file_readable_);
    ScheduleOn->setEnabled(!busy && timer_known_);
}
