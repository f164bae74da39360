// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings_window/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/files/setup_error.h"
#include "core/schedule/timer_control.h"
#include "gui/settings_window/form_rows.h"
#include "gui/settings_window/screen_reader_names.h"

// The window, its one save and its status; the pages are built in their own files.

SettingsWindow::SettingsWindow(ServiceManager& manager, SettingsWindowPaths paths,
                               SettingsPage first, OpenFolder open_folder, QWidget* parent)
    : QDialog(parent),
      manager_(manager),
      paths_(std::move(paths)),
      open_folder_(std::move(open_folder)) {
    // Calling an empty std::function throws, so a default is put in here and later calls need no
    // check.
    if (!open_folder_) {
        open_folder_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    }
    setWindowTitle(QStringLiteral("Nastavení"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    // The Build methods come before addTab, which reads the page pointers they set.
    BuildBreakPage();
    BuildLookPage();
    BuildSchedulePage();
    BuildFilesPage();
    Pages->addTab(BreakPage, QStringLiteral("Přestávka"));
    Pages->addTab(LookPage, QStringLiteral("Vzhled"));
    Pages->addTab(SchedulePage, QStringLiteral("Rozvrh"));
    Pages->addTab(FilesPage, QStringLiteral("Soubory"));
    layout->addWidget(Pages);
    // The stretch of 1 gives the status the spare height when the window grows.
    layout->addWidget(BuildStatus(), 1);
    // The break reads its settings once, when it starts.
    auto* when = new QLabel(QStringLiteral("Uložené změny platí od příští přestávky."), this);
    when->setTextFormat(Qt::PlainText);
    when->setWordWrap(true);
    layout->addWidget(when);

    auto* buttons = new QDialogButtonBox(this);
    SaveButton = buttons->addButton(QStringLiteral("&Uložit"), QDialogButtonBox::AcceptRole);
    CloseButton = buttons->addButton(QStringLiteral("&Zavřít"), QDialogButtonBox::RejectRole);
    // As the default button it also answers Enter pressed in a text field, so Enter saves.
    SaveButton->setDefault(true);
    // Saving keeps the window open, so the answer about the next break can be read.
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    connect(SaveButton, &QPushButton::clicked, this, &SettingsWindow::Save);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    NameSettingsWindow(*this);

    // ShowValues fills the fields from values_ and interval_minutes_, so the load has to come
    // first.
    LoadValues();
    ShowValues();
    ShowPage(first);
    // The manager's signals are connected before the first Ask, so that no answer can come before
    // there is someone to hear it.
    connect(&manager_, &ServiceManager::timerRead, this, &SettingsWindow::TimerRead);
    connect(&manager_, &ServiceManager::failed, this, &SettingsWindow::ManagerFailed);
    connect(&manager_, &ServiceManager::stepsDone, this, &SettingsWindow::StepsDone);
    connect(&manager_, &ServiceManager::timerChanged, this, &SettingsWindow::Ask);
    Ask();
    Show();
}

void SettingsWindow::ShowPage(SettingsPage page) {
    // The array must keep the order of SettingsPage, whose value is the index: Schedule is 2 and
    // picks SchedulePage. The order of the tabs themselves does not matter here.
    QWidget* const pages[] = {BreakPage, LookPage, SchedulePage, FilesPage};
    Pages->setCurrentWidget(pages[static_cast<int>(page)]);
}

// The status wraps to the window's width. Its room holds the longest text the window writes
// itself (two errors and the line after them) at the narrowest width; a longer message of the
// manager scrolls rather than being cut off.
QWidget* SettingsWindow::BuildStatus() {
    Status = new QLabel;
    Status->setTextFormat(Qt::PlainText);
    Status->setWordWrap(true);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* area = new QScrollArea(this);
    // The scroll area takes ownership of the label, which was made without a parent.
    area->setWidget(Status);
    // The label follows the area's width, which word wrap needs; with the horizontal bar off, a
    // long text can grow downwards only.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    const QFontMetrics metrics = Status->fontMetrics();
    // Measured in the label's own font, 56 average characters by 11 lines, so the room grows with
    // a larger font.
    area->setMinimumSize(metrics.averageCharWidth() * 56, metrics.lineSpacing() * 11);
    return area;
}

void SettingsWindow::LoadValues() {
    try {
        // If the load throws, the assignment does not happen and values_ keeps what it held
        // before.
        values_ = odp::LoadSettingsFileValues(paths_.settings_file);
        file_readable_ = true;
        file_problem_.clear();
    } catch (const odp::SetupError& error) {
        // Saving over a file that could not be read would lose what it holds.
        file_readable_ = false;
        file_problem_ = QString::fromUtf8(error.what());
    }
    // Stands outside the try, so the interval is read even when the settings file could not be.
    interval_minutes_ = odp::CurrentIntervalMinutes(paths_.drop_in_dir);
}

void SettingsWindow::ShowValues() {
    ShowBreakAndLook();
    ShowSchedule();
}

void SettingsWindow::SetShown(QLineEdit* field, std::optional<odp::NumberKey> key,
                              const std::string& text) {
    QString shown = Utf8(text);
    // With a key, the text the file itself has for it wins: given "2:00" while as_written holds
    // "0:05", the field shows "0:05". The key is remembered so that TakeTyped can drop that entry
    // later.
    if (key) {
        keys_.insert(field, *key);
        const auto written = values_.as_written.find(*key);
        if (written != values_.as_written.end()) shown = Utf8(written->second);
    }
    // ReadChanged compares against this copy, so it must be the very text the field is given.
    shown_.insert(field, shown);
    field->setText(shown);
}

bool SettingsWindow::ReadChanged(QLineEdit* field, const odp::FieldRule& rule, int32_t& value,
                                 odp::SettingsFileValues& after) {
    // An untouched field is not checked at all, so a value the rule would refuse does not block
    // saving the other fields. Spaces around the text do not count as a change.
    if (field->text().trimmed() == shown_.value(field).trimmed()) return true;
    return TakeTyped(field, odp::ReadField(rule, field->text().toStdString()), rule.error, value,
                     after);
}

bool SettingsWindow::ReadChanged(QLineEdit* field, const odp::CountRule& rule, int32_t& value,
                                 odp::SettingsFileValues& after) {
    if (field->text().trimmed() == shown_.value(field).trimmed()) return true;
    return TakeTyped(field, odp::ReadCount(rule, field->text().toStdString()), rule.error, value,
                     after);
}

bool SettingsWindow::TakeTyped(QLineEdit* field, std::optional<int32_t> read,
                               std::string_view error, int32_t& value,
                               odp::SettingsFileValues& after) {
    // On a refusal neither the value nor the as-written entry is touched.
    if (!read) {
        Refuse(field, error);
        return false;
    }
    value = *read;
    // The number typed now stands for the key, so its old text goes. Fields shown without a key
    // have no entry to drop.
    if (keys_.contains(field)) after.as_written.erase(keys_.value(field));
    return true;
}

void SettingsWindow::Refuse(QLineEdit* field, std::string_view error) {
    field_error_ = Utf8(error);
    // The status is refreshed first, then the page is switched, and the focus comes last, because
    // a field on a hidden page cannot take it.
    Show();
    // The field may be on another page than the one shown.
    for (QWidget* page : {BreakPage, LookPage, SchedulePage, FilesPage}) {
        if (page->isAncestorOf(field)) Pages->setCurrentWidget(page);
    }
    field->setFocus();
    field->selectAll();
}

bool SettingsWindow::ReadPages(odp::SettingsFileValues& after, int32_t& interval_seconds) {
    // The || chain stops at the first refused field, so one error is shown at a time and the focus
    // lands on that field.
    if (!ReadChanged(BreakLength, odp::kBreakField, after.BreakLength, after) ||
        !ReadChanged(Extension, odp::kExtensionField, after.Extension, after) ||
        !ReadChanged(NoticeInterval, odp::kNoticeField, after.NoticeInterval, after) ||
        !ReadChanged(Patience, odp::kPatienceField, after.Patience, after)) {
        return false;
    }
    // Compared by list entry, so a colour left alone keeps its as-written text.
    if (FormColour->currentIndex() != colour_shown_) {
        after.FormColour = FormColour->currentData().toInt();
        after.as_written.erase(odp::NumberKey::FormColour);
    }
    after.CoverScreens = CoverScreens->isChecked();
    return ReadSchedulePage(after, interval_seconds);
}

void SettingsWindow::Save() {
    field_error_.clear();
    folder_message_.clear();
    // Starts from the interval in force, or the default where there is none, in case the schedule
    // page leaves it alone: 25 minutes become 1500 seconds and 25 again below.
    int32_t interval_seconds = interval_minutes_.value_or(odp::kDefaultIntervalMinutes) * 60;
    // The pages are read into a copy; a refused field returns with values_ unchanged.
    odp::SettingsFileValues after = values_;
    if (!ReadPages(after, interval_seconds)) return;
    const int interval = interval_seconds / 60;
    // Has to be decided before WriteFiles, which sets interval_minutes_ to the new interval.
    const bool new_drop_in = odp::DropInNeeded(interval_minutes_, interval);
    // The switch is the user's only while the window knows the timer's state.
    std::optional<bool> want_on;
    if (known_ == Known::Yes) want_on = ScheduleOn->isChecked();
    // Reached once all fields are accepted; a refused save leaves the errors and the result of the
    // save before it standing.
    errors_.clear();
    saved_ = false;
    switch_shows_.reset();
    if (!WriteFiles(after, interval, new_drop_in)) {
        // Whatever the switch showed, it shows the timer again once the manager says.
        if (known_ == Known::Yes) known_ = Known::Asking;
        if (known_ == Known::Asking) Ask();
        Show();
        return;
    }
    saved_ = true;
    // Gives the fields their texts anew, so the next save compares with what the file holds now.
    ShowValues();
    if (known_ == Known::Yes) {
        // want_on has a value here, as it was filled under the same condition and known_ has not
        // changed since.
        RunSteps(new_drop_in, *want_on);
        return;
    }
    if (known_ != Known::NoManager) {
        // The steps depend on the timer's state: they go once the manager has told it.
        queued_ = QueuedSave{new_drop_in, want_on};
        known_ = Known::Asking;
        Ask();
    }
    Show();
}

bool SettingsWindow::WriteFiles(const odp::SettingsFileValues& after, int interval,
                                bool new_drop_in) {
    try {
        // The settings go first: if the drop-in then fails, they stay saved and values_ already
        // matches them.
        odp::SaveSettingsEdits(paths_.settings_file, odp::EditsBetween(values_, after),
                               paths_.new_data_dir);
        // What the file now holds, as written: a key the save wrote shows its new number.
        values_ = odp::LoadSettingsFileValues(paths_.settings_file);
        if (new_drop_in) {
            odp::WriteTimerDropIn(paths_.drop_in_dir, interval);
            // Set after the write has succeeded, so after a failure the next save still compares
            // with the old interval.
            interval_minutes_ = interval;
        }
    } catch (const odp::SetupError& error) {
        errors_ << QString::fromUtf8(error.what());
        return false;
    }
    return true;
}

void SettingsWindow::Show() {
    // The status is rebuilt whole from the stored messages, so a cleared one disappears at the
    // next call. Blank lines separate the parts, and the timer's line comes last.
    QStringList parts;
    if (!file_problem_.isEmpty()) parts << file_problem_;
    if (!field_error_.isEmpty()) parts << field_error_;
    if (!folder_message_.isEmpty()) parts << folder_message_;
    parts << errors_;
    parts << StateLine();
    Status->setText(parts.join(QStringLiteral("\n\n")));
    ShowSwitch();
}
