// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Nastavení": every setting of the settings file on one of its pages, and one
// save for them all that writes only the keys changed.
//   "Přestávka": the break's length, the come-back and penalty, the remarks, the patience;
//   "Vzhled": the window colour, the covers of other screens;
//   "Rozvrh": switches the timer on or off, sets its interval, the rules of a scheduled
//     start, its warning and postpones, and says when the next break comes. The service
//     manager is asked without waiting for it, and what the window says of the timer is
//     always the manager's last answer, read again after each save and whenever the timer or
//     its service changes;
//   "Soubory": where the settings file and the data folder are.
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/schedule/schedule_window_form.h"
#include "gui/window_layer.h"
#include "platform/service_manager.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

struct SettingsWindowPaths {
    std::string settings_file;  // the one a start would read
    std::string new_data_dir;   // what a settings file made on saving names
    std::string drop_in_dir;    // the timer's drop-in folder
    std::string data_dir;       // the data folder the settings file names
};

enum class SettingsPage { Break, Look, Schedule, Files };

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    // What opens a folder in the file manager; it says whether one was asked to.
    using OpenFolder = std::function<bool(const QUrl&)>;
    // Without `open_folder`, QDesktopServices opens it.
    SettingsWindow(ServiceManager& manager, SettingsWindowPaths paths,
                   SettingsPage first = SettingsPage::Break, OpenFolder open_folder = {},
                   QWidget* parent = nullptr);

    QTabWidget* Pages = nullptr;
    QWidget* BreakPage = nullptr;
    QWidget* LookPage = nullptr;
    QWidget* SchedulePage = nullptr;
    QWidget* FilesPage = nullptr;

    QLineEdit* BreakLength = nullptr;     // minutes:seconds
    QLineEdit* Extension = nullptr;       // the come-back and penalty, minutes:seconds
    QLineEdit* NoticeInterval = nullptr;  // seconds between two remarks
    QLineEdit* Patience = nullptr;        // warnings before leaving is penalised

    QComboBox* FormColour = nullptr;  // the five colours, and a value as written where it is none
    QLabel* ColourPreview = nullptr;  // the colour chosen
    QCheckBox* CoverScreens = nullptr;

    QCheckBox* ScheduleOn = nullptr;    // "Přestávky podle rozvrhu"
    QLineEdit* Interval = nullptr;      // minutes
    QCheckBox* NaturalBreak = nullptr;  // "Nahradit přestávku nepřítomností"
    QCheckBox* WaitFullScreen = nullptr;
    QLineEdit* LongestWait = nullptr;  // minutes
    QCheckBox* WaitDuringCall = nullptr;
    QCheckBox* WarnFirst = nullptr;      // "Upozornit předem"; unticked: no warning
    QLineEdit* Warning = nullptr;        // minutes:seconds
    QLineEdit* Postpone = nullptr;       // minutes one postpone moves the break
    QLineEdit* MostPostpones = nullptr;  // how many times one break may be postponed

    QLineEdit* SettingsFile = nullptr;  // read-only
    QLineEdit* DataFolder = nullptr;    // read-only
    QPushButton* OpenDataFolder = nullptr;

    QLabel* Status = nullptr;  // the next break, the manager's answer, what went wrong
    QPushButton* SaveButton = nullptr;
    QPushButton* CloseButton = nullptr;

    void Save();
    void ShowPage(SettingsPage page);

private:
    // What the window knows of the timer.
    enum class Known { Asking, Yes, Unknown, NoManager };
    // A save whose steps wait for the manager's first answer; no wish: as the timer is.
    struct QueuedSave {
        bool new_drop_in = false;
        std::optional<bool> want_on;
    };

    void BuildBreakPage();
    void BuildLookPage();
    void BuildSchedulePage();
    void BuildFilesPage();
    QWidget* BuildStatus();
    void LoadValues();
    void ShowValues();
    void ShowBreakAndLook();
    void ShowSchedule();
    void ShowColour();
    // Gives the field its text: the value as the file writes it, or its text as written.
    void SetShown(QLineEdit* field, std::optional<odp::NumberKey> key, const std::string& text);
    // The field's value when its text is unchanged or valid; otherwise it says why. A field
    // typed anew no longer keeps its key as written.
    bool ReadChanged(QLineEdit* field, const odp::FieldRule& rule, int32_t& value,
                     odp::SettingsFileValues& after);
    bool ReadChanged(QLineEdit* field, const odp::CountRule& rule, int32_t& value,
                     odp::SettingsFileValues& after);
    // A typed field's value read (or refused, with its rule's error).
    bool TakeTyped(QLineEdit* field, std::optional<int32_t> read, std::string_view error,
                   int32_t& value, odp::SettingsFileValues& after);
    bool ReadPages(odp::SettingsFileValues& after, int32_t& interval_seconds);
    bool ReadSchedulePage(odp::SettingsFileValues& after, int32_t& interval_seconds);
    void Refuse(QLineEdit* field, std::string_view error);
    void ShowWarningRows();
    bool WriteFiles(const odp::SettingsFileValues& after, int interval, bool new_drop_in);
    void OpenFolderClicked();

    void Ask();
    void TimerRead(const TimerState& state);
    void ManagerFailed(bool no_manager, const QString& message);
    void StepsDone();
    void RunSteps(bool new_drop_in, bool want_on);
    void Show();
    QString StateLine() const;
    void ShowSwitch();

    ServiceManager& manager_;
    SettingsWindowPaths paths_;
    OpenFolder open_folder_;
    odp::SettingsFileValues values_;       // as the file has them now
    std::optional<int> interval_minutes_;  // as the drop-ins give it; none: a save writes one
    bool file_readable_ = true;
    QString file_problem_;    // why the settings file could not be read
    QString field_error_;     // why the last save took a field's text for none
    QString folder_message_;  // why the data folder was not opened
    // The texts the fields were given, and the keys they show.
    QHash<QLineEdit*, QString> shown_;
    QHash<QLineEdit*, odp::NumberKey> keys_;
    int colour_shown_ = 0;             // the list's entry the file's colour was given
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
