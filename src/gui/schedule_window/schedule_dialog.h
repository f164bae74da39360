// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Rozvrh přestávek": switches the timer on or off, sets its interval, the rules
// of a scheduled start and the break length, and says when the next break comes. The files
// are written when the user saves; the service manager is asked without waiting for it.
#include <QDialog>
#include <string>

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
    QLabel* Status = nullptr;  // the next break, the manager's answer, what went wrong
    QPushButton* SaveButton = nullptr;
    QPushButton* CloseButton = nullptr;

    void Save();

private:
    void BuildControls();
    void ShowValues();
    void TimerRead(const TimerState& state);
    void ManagerFailed(bool no_manager, const QString& message);
    void StepsDone();
    // The field's value when its text is unchanged or valid; otherwise it says why.
    bool ReadChanged(QLineEdit* field, const odp::FieldRule& rule, const QString& shown,
                     int32_t& value);
    void SetBusy(bool busy);

    ServiceManager& manager_;
    ScheduleDialogPaths paths_;
    odp::ScheduleFileValues values_;  // as the file has them now
    int interval_minutes_ = odp::kDefaultIntervalMinutes;
    bool file_readable_ = true;
    QString interval_shown_, break_shown_, wait_shown_;  // the texts the fields were given
    TimerState timer_;
    bool timer_known_ = false;
    bool manager_missing_ = false;
    bool saved_ = false;
    QString manager_error_;  // shown above the state read again after a failed step
};
