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
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/files/setup_error.h"
#include "core/schedule/timer_control.h"
#include "gui/schedule_window/screen_reader_names.h"

namespace {

// Edits the break schedule, which lives in two places: a settings file with the break's options
// and a timer drop-in with the interval. Saving checks the fields, writes the files, then asks the
// service manager for the steps that bring the timer in line. The manager answers by signals, so
// the dialog keeps track of a reading or steps under way, and of a save waiting for the timer's
// state. Handlers change that state and then call Show(), which rebuilds the status text and the
// switch from it.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString NextBreak(qint64 realtime_us) {
    // The time comes in microseconds and Qt takes milliseconds. The text gets the distance in days
    // from today, 0 for today and 1 for tomorrow, with the local date and time.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(realtime_us / 1000);
    const QDate date = when.date();
    const QTime time = when.time();
    return Utf8(odp::NextBreakText(int(QDate::currentDate().daysTo(date)), date.day(), date.month(),
                                   time.hour(), time.minute()));
}

// A field with a word after it ("minut").
QWidget* WithUnit(QLineEdit* field, const QString& unit, QWidget* parent) {
    // The field ends up as a child of this row, so disabling the row greys out the field and its
    // unit together.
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

// A form's row of a field and its unit. The label's access key takes the focus to the field
// itself: one whose buddy is the row around them would give it to nobody.
void AddFieldRow(QFormLayout* form, const QString& text, QLineEdit* field, const QString& unit,
                 QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    form->addRow(label, WithUnit(field, unit, parent));
}

// What the warning's field shows: the file's warning, or the default where it has none.
int32_t WarningShown(const odp::ScheduleFileValues& values) {
    // A stored 0 means that no warning is given. The default is read from a freshly made value, so
    // it is kept in one place.
    return values.Warning > 0 ? values.Warning : odp::ScheduleFileValues{}.Warning;
}

}  // namespace

ScheduleDialog::ScheduleDialog(ServiceManager& manager, ScheduleDialogPaths paths, QWidget* parent)
    : QDialog(parent), manager_(manager), paths_(std::move(paths)) {
    setWindowTitle(QStringLiteral("Rozvrh přestávek"));
    // The controls have to exist before ShowValues() fills them and before any signal can reach
    // Show().
    BuildControls();
    try {
        values_ = odp::LoadScheduleFileValues(paths_.settings_file);
    } catch (const odp::SetupError& error) {
        // Saving over a file that could not be read would lose what it holds.
        file_readable_ = false;
        // Only the message is kept. The fields then show the defaults, and ShowSwitch() keeps the
        // save button off for as long as the window is open.
        file_problem_ = QString::fromUtf8(error.what());
    }
    interval_minutes_ = odp::CurrentIntervalMinutes(paths_.drop_in_dir);
    ShowValues();
    // Connected before the first Ask(), so that its answer cannot be missed.
    connect(&manager_, &ServiceManager::timerRead, this, &ScheduleDialog::TimerRead);
    connect(&manager_, &ServiceManager::failed, this, &ScheduleDialog::ManagerFailed);
    connect(&manager_, &ServiceManager::stepsDone, this, &ScheduleDialog::StepsDone);
    connect(&manager_, &ServiceManager::timerChanged, this, &ScheduleDialog::Ask);
    Ask();
    Show();
}

void ScheduleDialog::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    ScheduleOn = new QCheckBox(QStringLiteral("Přestávky podle &rozvrhu"), this);
    layout->addWidget(ScheduleOn);

    auto* form = new QFormLayout;
    Interval = new QLineEdit(this);
    AddFieldRow(form, QStringLiteral("&Interval:"), Interval,
                QStringLiteral("minut (10 až 240) od konce přestávky"), this);
    BreakLength = new QLineEdit(this);
    AddFieldRow(form, QStringLiteral("&Délka přestávky:"), BreakLength,
                QStringLiteral("minut:sekund (například 2:00)"), this);
    layout->addLayout(form);

    NaturalBreak = new QCheckBox(QStringLiteral("Nahradit přestávku &nepřítomností"), this);
    layout->addWidget(NaturalBreak);
    WaitFullScreen =
        new QCheckBox(QStringLiteral("Počkat, když běží &celoobrazovková aplikace"), this);
    layout->addWidget(WaitFullScreen);
    auto* wait_form = new QFormLayout;
    wait_form->setContentsMargins(24, 0, 0, 0);
    LongestWait = new QLineEdit(this);
    AddFieldRow(wait_form, QStringLiteral("Nejvýše:"), LongestWait, QStringLiteral("minut"), this);
    layout->addLayout(wait_form);
    WaitDuringCall =
        new QCheckBox(QStringLiteral("Počkat během &hovoru, sdílení obrazovky nebo filmu"), this);
    layout->addWidget(WaitDuringCall);
    // The signal comes only when the box changes, so ShowValues() also sets the field's state
    // itself.
    connect(WaitFullScreen, &QCheckBox::toggled, LongestWait, &QWidget::setEnabled);

    auto* warning = new QHBoxLayout;
    WarnFirst = new QCheckBox(QStringLiteral("Upozornit &předem"), this);
    warning->addWidget(WarnFirst);
    Warning = new QLineEdit(this);
    warning_row_ = WithUnit(Warning, QStringLiteral("minut:sekund (0:10 až 10:00)"), this);
    warning->addWidget(warning_row_, 1);
    layout->addLayout(warning);
    // The postpone is offered in the warning: without one there is nothing to set.
    postpone_box_ = new QWidget(this);
    auto* postpone_form = new QFormLayout(postpone_box_);
    postpone_form->setContentsMargins(24, 0, 0, 0);
    Postpone = new QLineEdit(this);
    AddFieldRow(postpone_form, QStringLiteral("&Odložit o:"), Postpone,
                QStringLiteral("min (1 až 60)"), postpone_box_);
    MostPostpones = new QLineEdit(this);
    AddFieldRow(postpone_form, QStringLiteral("Nejvýše od&ložit:"), MostPostpones,
                QStringLiteral("krát (0 až 10)"), postpone_box_);
    layout->addWidget(postpone_box_);
    connect(WarnFirst, &QCheckBox::toggled, this, &ScheduleDialog::ShowWarningRows);

    layout->addSpacing(6);
    layout->addWidget(BuildStatus(), 1);

    auto* buttons = new QDialogButtonBox(this);
    SaveButton = buttons->addButton(QStringLiteral("&Uložit"), QDialogButtonBox::AcceptRole);
    CloseButton = buttons->addButton(QStringLiteral("&Zavřít"), QDialogButtonBox::RejectRole);
    SaveButton->setDefault(true);
    // Saving keeps the window open, so the answer about the next break can be read.
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    connect(SaveButton, &QPushButton::clicked, this, &ScheduleDialog::Save);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Comes last, once every control it may name has been made.
    NameScheduleWindow(*this);
}

// The status wraps to the window's width. Its room holds the longest text the window writes
// itself (two errors and the line after them) at the narrowest width; a longer message of the
// manager scrolls rather than being cut off.
QWidget* ScheduleDialog::BuildStatus() {
    // Made without a parent: the scroll area takes ownership in setWidget().
    Status = new QLabel;
    Status->setTextFormat(Qt::PlainText);
    Status->setWordWrap(true);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* area = new QScrollArea(this);
    area->setWidget(Status);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    const QFontMetrics metrics = Status->fontMetrics();
    area->setMinimumSize(metrics.averageCharWidth() * 56, metrics.lineSpacing() * 11);
    return area;
}

// Fills the fields and remembers each text as it was shown. ReadChanged() compares with these
// copies to tell whether the user touched a field, so a field's text and its copy have to be set
// together.
void ScheduleDialog::ShowValues() {
    interval_shown_ = QString::number(interval_minutes_.value_or(odp::kDefaultIntervalMinutes));
    break_shown_ = Utf8(odp::FieldText(odp::kBreakField, values_.BreakLength));
    // 0 means no waiting for full-screen applications; the field then offers 900 instead. Save()
    // falls back on the same number, and the two have to stay equal.
    const int32_t wait = values_.LongestFullScreenWait > 0 ? values_.LongestFullScreenWait : 900;
    wait_shown_ = Utf8(odp::FieldText(odp::kWaitField, wait));
    Interval->setText(interval_shown_);
    BreakLength->setText(break_shown_);
    LongestWait->setText(wait_shown_);
    NaturalBreak->setChecked(values_.NaturalBreak);
    WaitFullScreen->setChecked(values_.LongestFullScreenWait > 0);
    LongestWait->setEnabled(WaitFullScreen->isChecked());
    WaitDuringCall->setChecked(values_.WaitDuringCall);
    warning_shown_ = Utf8(odp::FieldText(odp::kWarningField, WarningShown(values_)));
    // Field texts are made from seconds, so 5 minutes go in as 300; Save() divides by 60 on the
    // way back.
    postpone_shown_ = Utf8(odp::FieldText(odp::kPostponeField, values_.PostponeMinutes * 60));
    postpones_shown_ = QString::number(values_.MostPostpones);
    Warning->setText(warning_shown_);
    Postpone->setText(postpone_shown_);
    MostPostpones->setText(postpones_shown_);
    WarnFirst->setChecked(values_.Warning > 0);
    // Called directly, because setting the box to the state it already has sends no signal.
    ShowWarningRows();
}

void ScheduleDialog::ShowWarningRows() {
    warning_row_->setEnabled(WarnFirst->isChecked());
    postpone_box_->setEnabled(WarnFirst->isChecked());
}

bool ScheduleDialog::ReadChanged(QLineEdit* field, const odp::FieldRule& rule, const QString& shown,
                                 int32_t& value) {
    // An untouched field leaves the caller's value alone and is not parsed. A value from the file
    // that the text shows only roughly, or that the rule would refuse, therefore survives a save.
    if (field->text().trimmed() == shown) return true;
    const auto read = odp::ReadField(rule, field->text().toStdString());
    if (!read) {
        // The value is left unchanged on refusal, and the caller has to stop.
        Refuse(field, rule.error);
        return false;
    }
    value = *read;
    return true;
}

// The same for a plain count, which has a rule and a reader of its own.
bool ScheduleDialog::ReadChanged(QLineEdit* field, const odp::CountRule& rule, const QString& shown,
                                 int32_t& value) {
    if (field->text().trimmed() == shown) return true;
    const auto read = odp::ReadCount(rule, field->text().toStdString());
    if (!read) {
        Refuse(field, rule.error);
        return false;
    }
    value = *read;
    return true;
}

void ScheduleDialog::Refuse(QLineEdit* field, std::string_view error) {
    field_error_ = Utf8(error);
    // The message is shown first, then the focus goes to the refused text, selected so that typing
    // replaces it.
    Show();
    field->setFocus();
    field->selectAll();
}

void ScheduleDialog::Save() {
    field_error_.clear();
    // Each value starts as what is stored now, because ReadChanged() writes to it only when the
    // field was changed.
    int32_t interval_seconds = interval_minutes_.value_or(odp::kDefaultIntervalMinutes) * 60;
    odp::ScheduleFileValues after = values_;
    int32_t wait = values_.LongestFullScreenWait > 0 ? values_.LongestFullScreenWait : 900;
    int32_t warning = WarningShown(values_);
    int32_t postpone_seconds = values_.PostponeMinutes * 60;
    // Fields that are off keep what the file has, whatever text they were left with.
    const bool warn = WarnFirst->isChecked();
    // Evaluation stops at the first refused field, so one error is shown at a time and nothing has
    // been written yet. The options behind an unticked box are not read at all.
    if (!ReadChanged(Interval, odp::kIntervalField, interval_shown_, interval_seconds) ||
        !ReadChanged(BreakLength, odp::kBreakField, break_shown_, after.BreakLength) ||
        (WaitFullScreen->isChecked() &&
         !ReadChanged(LongestWait, odp::kWaitField, wait_shown_, wait)) ||
        (warn && (!ReadChanged(Warning, odp::kWarningField, warning_shown_, warning) ||
                  !ReadChanged(Postpone, odp::kPostponeField, postpone_shown_, postpone_seconds) ||
                  !ReadChanged(MostPostpones, odp::kPostponeCountField, postpones_shown_,
                               after.MostPostpones)))) {
        return;
    }
    after.NaturalBreak = NaturalBreak->isChecked();
    after.LongestFullScreenWait = WaitFullScreen->isChecked() ? wait : 0;
    after.WaitDuringCall = WaitDuringCall->isChecked();
    // An unticked box is stored as 0. The length of the warning is then not kept, and the field
    // shows the default after the save.
    after.Warning = warn ? warning : 0;
    after.PostponeMinutes = postpone_seconds / 60;
    const int interval = interval_seconds / 60;
    // Has to be decided before WriteFiles(), which replaces interval_minutes_ with the new
    // interval.
    const bool new_drop_in = odp::DropInNeeded(interval_minutes_, interval);
    // The switch is the user's only while the window knows the timer's state.
    std::optional<bool> want_on;
    // Read before any Show() below, since that puts the switch back to the timer's own state and
    // the user's wish would be gone.
    if (known_ == Known::Yes) want_on = ScheduleOn->isChecked();
    errors_.clear();
    saved_ = false;
    // With this empty, the next ShowSwitch() sets the switch from the timer instead of leaving the
    // user's choice standing.
    switch_shows_.reset();
    if (!WriteFiles(after, interval, new_drop_in)) {
        // Whatever the switch showed, it shows the timer again once the manager says.
        if (known_ == Known::Yes) known_ = Known::Asking;
        if (known_ == Known::Asking) Ask();
        Show();
        return;
    }
    saved_ = true;
    // Shows the values as they are now stored and renews the remembered texts, so the next save
    // compares with these.
    ShowValues();
    if (known_ == Known::Yes) {
        RunSteps(new_drop_in, *want_on);
        return;
    }
    if (known_ != Known::NoManager) {
        // The steps depend on the timer's state: they go once the manager has told it.
        queued_ = QueuedSave{new_drop_in, want_on};
        // A save made while the state was unknown asks again. If a reading is already on its way,
        // Ask() only notes that another is wanted, and the queued save goes with the first answer.
        known_ = Known::Asking;
        Ask();
    }
    Show();
}

bool ScheduleDialog::WriteFiles(const odp::ScheduleFileValues& after, int interval,
                                bool new_drop_in) {
    try {
        // Only the differences between the old and the new values are handed over for writing.
        odp::SaveSettingsEdits(paths_.settings_file, odp::EditsBetween(values_, after),
                               paths_.new_data_dir);
        // Taken over as soon as the settings are written. If the drop-in then fails,
        // interval_minutes_ still holds the old interval, so the next save tries the drop-in again
        // without repeating the settings edits.
        values_ = after;
        if (new_drop_in) {
            odp::WriteTimerDropIn(paths_.drop_in_dir, interval);
            interval_minutes_ = interval;
        }
    } catch (const odp::SetupError& error) {
        errors_ << QString::fromUtf8(error.what());
        return false;
    }
    return true;
}

void ScheduleDialog::RunSteps(bool new_drop_in, bool want_on) {
    const std::vector<odp::TimerStep> steps =
        odp::TimerSteps(timer_.enabled, timer_.active, want_on, new_drop_in);
    // The timer already is as wanted, so there is nothing to run and no stepsDone to wait for.
    if (steps.empty()) {
        Show();
        return;
    }
    // Set before Show(), which then reports the saving and turns off the switch and the save
    // button, and before Run(), so an answer finds the flag in place.
    running_ = true;
    Show();
    manager_.Run(QList<ServiceManager::Step>(steps.begin(), steps.end()));
}

// Asks the manager for the timer's state, or again once the answer or the steps now on their
// way have come.
void ScheduleDialog::Ask() {
    // One request at a time: however many times this is called meanwhile, a single further reading
    // follows.
    if (reading_ || running_) {
        read_again_ = true;
        return;
    }
    reading_ = true;
    read_again_ = false;
    manager_.ReadTimer();
}

void ScheduleDialog::TimerRead(const TimerState& state) {
    reading_ = false;
    timer_ = state;
    known_ = Known::Yes;
    if (queued_) {
        const QueuedSave save = *queued_;
        // Cleared before the steps run, because a queued save keeps the save button off.
        queued_.reset();
        // Without a wish from the user the timer stays as it was found: on if it is enabled or
        // active, otherwise off.
        RunSteps(save.new_drop_in, save.want_on.value_or(state.enabled || state.active));
    } else {
        Show();
    }
    // If steps have just been started, Ask() only keeps the note, and StepsDone() does the
    // reading.
    if (read_again_) Ask();
}

void ScheduleDialog::StepsDone() {
    running_ = false;
    // The result is read from the manager, not assumed from the steps. The status goes on showing
    // the earlier text until that answer comes.
    Ask();
}

void ScheduleDialog::ManagerFailed(bool no_manager, const QString& message) {
    // One signal reports both failed readings and failed steps, so the flag is looked at before it
    // is cleared.
    const bool steps_failed = running_;
    running_ = false;
    reading_ = false;
    read_again_ = false;
    if (no_manager) {
        known_ = Known::NoManager;
        // With no manager there is nothing to run the steps, so the waiting save ends with its
        // files written.
        queued_.reset();
    } else {
        errors_ << QStringLiteral("Správce služeb ohlásil chybu:\n") + message;
        // Steps may have run half-way: the switch shows nothing until the timer is read
        // again; when that fails too, the state stays unknown.
        known_ = steps_failed ? Known::Asking : Known::Unknown;
        if (!steps_failed) queued_.reset();
    }
    Show();
    // After failed steps the timer is read once more. Should that reading fail too, running_ is
    // already false, the state becomes Unknown and the asking ends here.
    if (known_ == Known::Asking) Ask();
}

// Rebuilds the whole status from the stored state: the file's problem, the refused field, the
// errors of the last save and the state line, parted by blank lines.
void ScheduleDialog::Show() {
    QStringList parts;
    if (!file_problem_.isEmpty()) parts << file_problem_;
    if (!field_error_.isEmpty()) parts << field_error_;
    parts << errors_;
    parts << StateLine();
    Status->setText(parts.join(QStringLiteral("\n\n")));
    ShowSwitch();
}

QString ScheduleDialog::StateLine() const {
    // Comes before the timer's state, which is out of date while steps are running.
    if (running_) return QStringLiteral("Ukládám…");
    // Any error since the save keeps the line from saying that everything was saved.
    const bool saved = saved_ && errors_.isEmpty();
    QString line;
    switch (known_) {
        case Known::NoManager:
            // This text is told whether the files were saved, so it returns without the prefix
            // added below.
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

void ScheduleDialog::ShowSwitch() {
    const bool known = known_ == Known::Yes;
    ScheduleOn->setEnabled(known && !running_);
    // Off for good when the file could not be read, and for a time while steps run or a save is
    // waiting, so two saves cannot overlap.
    SaveButton->setEnabled(file_readable_ && !running_ && !queued_);
    if (!known) {
        // Neither on nor off: the window does not know, and shows no wish of its own.
        switch_shows_.reset();
        if (known_ == Known::NoManager) {
            ScheduleOn->setTristate(false);
            ScheduleOn->setChecked(false);
        } else {
            // Setting the partial state also turns the box into a three-state one. That is why the
            // branches showing on or off call setTristate(false) first; otherwise a click could
            // bring back the third state.
            ScheduleOn->setCheckState(Qt::PartiallyChecked);
        }
        return;
    }
    // Suppose the timer is off and the user ticks the box. A new reading that says off equals what
    // the switch was last set to, so the tick stays. A reading that says on differs and is shown.
    // After a reset the comparison fails for either state, and the switch is set.
    const bool on = timer_.enabled || timer_.active;
    // A choice not yet saved stays until the timer itself goes on or off.
    if (switch_shows_ == on) return;
    ScheduleOn->setTristate(false);
    ScheduleOn->setChecked(on);
    switch_shows_ = on;
}
