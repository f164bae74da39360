// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Rozvrh přestávek": switches the timer on or off, sets its interval, the rules
// of a scheduled start, its warning and postpones, and the break length, and says when the
// next break comes. The files
// are written when the user saves; the service manager is asked without waiting for it, and
// what the window says of the timer is always the manager's last answer, read again after
// each save and whenever the timer or its service changes.
#include <QDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "core/schedule/schedule_window_form.h"
#include "gui/window_layer.h"
#include "platform/service_manager.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct ScheduleDialogPaths {
    std::string settings_file;  // the one a start would read
    std::string new_data_dir;   // what a settings file made on saving names
    std::string drop_in_dir;    // the timer's drop-in folder
};

class ScheduleDialog : public QDialog {
    Q_OBJECT
public:
    ScheduleDialog(ServiceManager& manager, ScheduleDialogPaths paths, QWidget* parent = nullptr);

    QCheckBox* ScheduleOn = nullptr;    // "Přestávky podle rozvrhu"
    QLineEdit* Interval = nullptr;      // minutes
    QLineEdit* BreakLength = nullptr;   // minutes:seconds
    QCheckBox* NaturalBreak = nullptr;  // "Nahradit přestávku nepřítomností"
    QCheckBox* WaitFullScreen = nullptr;
    QLineEdit* LongestWait = nullptr;  // minutes
    QCheckBox* WaitDuringCall = nullptr;
    QCheckBox* WarnFirst = nullptr;      // "Upozornit předem"; unticked: no warning
    QLineEdit* Warning = nullptr;        // minutes:seconds
    QLineEdit* Postpone = nullptr;       // minutes one postpone moves the break
    QLineEdit* MostPostpones = nullptr;  // how many times one break may be postponed
    QLabel* Status = nullptr;            // the next break, the manager's answer, what went wrong
    QPushButton* SaveButton = nullptr;
    QPushButton* CloseButton = nullptr;

    void Save();

private:
    // What the window knows of the timer.
    enum class Known { Asking, Yes, Unknown, NoManager };
    // A save whose steps wait for the manager's first answer; no wish: as the timer is.
    struct QueuedSave {
        bool new_drop_in = false;
        std::optional<bool> want_on;
    };

    void BuildControls();
    QWidget* BuildStatus();
    void ShowValues();
    // The field's value when its text is unchanged or valid; otherwise it says why.
    bool ReadChanged(QLineEdit* field, const odp::FieldRule& rule, const QString& shown,
                     int32_t& value);
    bool ReadChanged(QLineEdit* field, const odp::CountRule& rule, const QString& shown,
                     int32_t& value);
    void Refuse(QLineEdit* field, std::string_view error);
    void ShowWarningRows();
    bool WriteFiles(const odp::ScheduleFileValues& after, int interval, bool new_drop_in);

    void Ask();
    void TimerRead(const TimerState& state);
    void ManagerFailed(bool no_manager, const QString& message);
    void StepsDone();
    void RunSteps(bool new_drop_in, bool want_on);
    void Show();
    QString StateLine() const;
    void ShowSwitch();

    ServiceManager& manager_;
    ScheduleDialogPaths paths_;
    odp::ScheduleFileValues values_;       // as the file has them now
    std::optional<int> interval_minutes_;  // as the drop-ins give it; none: a save writes one
    bool file_readable_ = true;
    QString file_problem_;  // why the settings file could not be read
    QString field_error_;   // why the last save took a field's text for none
    // The texts the fields were given.
    QString interval_shown_, break_shown_, wait_shown_, warning_shown_, postpone_shown_,
        postpones_shown_;
    QWidget* warning_row_ = nullptr;   // the warning's field and unit
    QWidget* postpone_box_ = nullptr;  // the postpone's rows, off without a warning

    TimerState timer_;  // the manager's last answer
    Known known_ = Known::Asking;
    bool reading_ = false;              // a read is on its way
    bool running_ = false;              // steps are on their way
    bool read_again_ = false;           // something changed while a read or the steps were out
    std::optional<bool> switch_shows_;  // the timer's state the switch was last set to
    std::optional<QueuedSave> queued_;
    QStringList errors_;  // of the last save, in the order they came
    bool saved_ = false;  // the last save wrote what it had to
};
