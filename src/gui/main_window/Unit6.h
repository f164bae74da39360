// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the break countdown, the diary's start-up texts, notes, tip and quote,
// and the exits. Its handlers are split over several files by concern.
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/break/break_session.h"
#include "core/files/random.h"
#include "core/files/settings.h"
#include "gui/main_window/run_state.h"
#include "gui/window_layer.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class RunTimer;
class ScreenCovers;
class Memo;
class MediaPlayerButtons;
class NoticeLabel;
class Platform;
class ProgressBarEx;
class TForm3;

// Where the window finds its settings and what it takes as the working directory.
struct StartupPaths {
    std::string settings_file;  // the executable's path with ".INI"
    std::string current_dir;    // without a trailing separator
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs the whole start-up sequence; the caller shows it.
    TForm1(Platform& platform, StartupPaths paths, QWidget* parent = nullptr);
    ~TForm1() override;
    // What the menu items "Nastavení..." and "Rozvrh přestávek..." open (the settings window,
    // on its first page or its page "Rozvrh"); the program's main() gives them.
    void SetSettingsWindow(std::function<void(QWidget*)> open) { open_settings_ = std::move(open); }
    void SetScheduleWindow(std::function<void(QWidget*)> open) { open_schedule_ = std::move(open); }

private:
    // Run state shared by all handlers.
    RunState state;
    odp::RandomGenerator random;
    bool termination_requested_ = false;
    std::function<void(QWidget*)> open_settings_;
    std::function<void(QWidget*)> open_schedule_;
    bool startup_completed_ = false;  // false when a step of the start-up sequence failed
    QPointer<TForm3> report_window_;
    // The notes and record pages, built after the start-up sequence: whether they are, and
    // what the sequence has for them (each step that did not run leaves its part out, as it
    // left the controls).
    struct DeferredPages {
        bool pages_built = false;
        std::optional<QString> summary;
        bool summary_grey = false;
        bool activities_listed = false;
        bool notes_shown = false;
        QStringList note_titles;
        std::optional<QString> quote;
    } deferred_;

    // Controls, named as the window's design names them; each child carries its name as its
    // object name (NameChildren), by which tests find it.
    QWidget* Panel1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Informace"
    QWidget* TabSheet2 = nullptr;  // "Poznámky"
    QWidget* TabSheet3 = nullptr;  // "Záznam"
    QLabel* LDatum = nullptr;
    QLabel* LStart = nullptr;
    Memo* MPrestavka = nullptr;
    QLabel* LHodiny = nullptr;
    Memo* MUpominka = nullptr;
    Memo* MTip = nullptr;
    QLabel* LPoznPopis = nullptr;
    QComboBox* ComboPozn = nullptr;
    QPlainTextEdit* MAktualne = nullptr;
    QLabel* LCinnost2 = nullptr;
    Memo* MNaposledy1 = nullptr;
    QLabel* LCinnost = nullptr;
    QComboBox* ComboBox1 = nullptr;
    Memo* MCitat = nullptr;
    NoticeLabel* LStatus = nullptr;
    MediaPlayerButtons* MediaPlayer1 = nullptr;
    QPushButton* Button1 = nullptr;
    ProgressBarEx* ProgressBar1 = nullptr;
    QLabel* LHodin = nullptr;
    ProgressBarEx* ProgressBar2 = nullptr;
    RunTimer* Timer1 = nullptr;
    RunTimer* Timer2 = nullptr;

    // Menu.
    QMenu* Kuk1 = nullptr;               // "Program"
    QAction* Uloitpoznmky1 = nullptr;    // "Uložit poznámky"
    QAction* ZavtprogramEsc1 = nullptr;  // "Uložit a ukončit program (Esc)"
    QAction* N1 = nullptr;               // " " (a gap)
    QAction* KonecAltF41 = nullptr;      // "Zavřít program (Alt + F4)"
    QMenu* Dal1 = nullptr;               // "Úpravy"
    QAction* Citt1 = nullptr;            // "Nový citát"
    QAction* ip1 = nullptr;              // "Nový tip"
    QAction* Playsound1 = nullptr;       // "Nový zvuk..."
    QAction* Nastaveni1 = nullptr;       // "Nastavení..."
    QAction* Rozvrh1 = nullptr;          // "Rozvrh přestávek..."
    QMenu* Statistika1 = nullptr;        // "Zobrazit"
    QAction* Historie = nullptr;         // "Historie"
    QAction* Nepovolene = nullptr;       // "Nepovolená ukončení"
    QAction* Statistika2 = nullptr;      // "Statistika"
    QAction* Graf1 = nullptr;            // "Graf"
    QMenu* N8pov2da1 = nullptr;          // "Nápověda"
    QAction* Help1 = nullptr;            // "Help"
    QAction* Oprogramu1 = nullptr;       // "O programu"

public:
    Platform& platform() { return platform_; }

    // What tests may read or set beyond the controls, which they find by name.
    const RunState& State() const { return state; }
    const odp::BreakSession& Session() const { return session_; }
    odp::RandomGenerator& Random() { return random; }
    bool TerminationRequested() const { return termination_requested_; }
    bool StartupCompleted() const { return startup_completed_; }
    TForm3* ReportWindow() const;
    const ScreenCovers& Covers() const { return *covers_; }

signals:
    // An allowed exit records the run, shows the end box and saves the notes; between the
    // two signals nothing else may end the process.
    void allowedExitBegun();
    void allowedExitEnded();

public slots:
    // Start-up and keys (Unit6.cpp, startup.cpp).
    void FormCreate();
    void FormDestroy();
    void Oprogramu1Click();

    // Break countdown (break_countdown.cpp): the session's answers shown.
    void Timer1Timer();
    void PauseMusic();
    void PlayEndSound();
    void SayTimeLeft();

    // Leaving and returning (leaving.cpp).
    void Deaktivace();
    void Aktivace();
    void Timer2Timer();

    // Exits (exits.cpp).
    void StiskOK();
    void KonecAltF41Click();

    // Notes (notes_page.cpp).
    void ComboPoznChange();
    void Uloitpoznmky1Click();

    // Tip and quote (tips_page.cpp).
    void DalsiTip();
    void DalsiCitat();

    // Music (music.cpp).
    void Playsound1Click();
    void MediaPlayer1Click(int button);

    // The schedule window (controls.cpp).
    void Nastaveni1Click();
    void Rozvrh1Click();

    // Reports (report_menu.cpp).
    void HistorieClick();
    void Statistika2Click();
    void Help1Click();
    void Graf1Click();
    void NepovoleneClick();

public:
    // Routines of the run. LoadSettingsAndRecords gives back the statistics log as it read
    // it: nothing writes the log before the exit, so the start-up steps ask that copy.
    std::string LoadSettingsAndRecords();
    // The records half of LoadSettingsAndRecords: last-run file and statistics log.
    std::string LoadRecords();
    bool IsFirstRunToday(std::string_view log);
    void RecordRun(int32_t index);
    void ForceForeground(QWidget* window);
    bool SaveNotes(QPlainTextEdit* editor, QComboBox* sections);
    // The start-up steps that other concerns fill in.
    void ShowStartupTexts(std::string_view log);  // greeting, break line and penalty
    void ShowHourReminder();                      // hour-of-day reminder
    void ShowNotesAtStart();                      // notes
    void ShowTipAndQuoteAtStart();
    void ShowRunHoursGauge();
    void GreyFirstRunOfDay(std::string_view log);
    void OpenMusicAtStart();
    // The music failed to open: the file at start says so in the status line, one chosen
    // from the menu in a box.
    void MusicOpenFailed();
    // Ends the event loop after the current event.
    void RequestTermination();
    // The run ends without either exit: nothing is recorded, the notes are not saved.
    void EndWithoutRecord();
    // Builds the notes and record pages, which are not in view at start, unless they are
    // built: right after the first frame, or sooner when one of them is shown or a handler
    // reaches their controls.
    void BuildDeferredPages();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The controls and the menu as designed (controls.cpp).
    void BuildControls();
    void BuildMenu();
    void NameChildren();
    // Names and descriptions for screen readers (screen_reader_names.cpp), of the controls built.
    void NameForScreenReaders();
    // The deferred pages' controls, then what the start-up sequence had for them.
    void BuildNotesAndRecordControls();
    void FillDeferredPages();
    void FillNotesPage();
    void ConnectNotesPage();
    QString PickOrFallback(const char* name, const QString& fallback);
    // The report window, made on first use, on one of its pages (report_menu.cpp).
    using ReportPage = QWidget* TForm3::*;
    void ShowReportPage(ReportPage page);
    // A line drawn from a tip or quote file, or the fallback when it cannot (tips_page.cpp).
    QString PickLine(const char* name);
    // Leaving (leaving.cpp): activation changes pass the grace before they count; the
    // window manager's word on the active window outweighs the toolkit's.
    void WatchLeaving();
    void WatchActivity();
    void OnActivityChanged(std::optional<bool> active);
    std::optional<bool> ActiveWindowIsOurs();
    void FollowGrace(odp::LeavingGrace::Step step);
    // Shows what the break session answered (break_countdown.cpp).
    void ShowBreak(const odp::BreakView& view);
    void ApplyFormColour(odp::Rgb colour);
    void SetCaption(const QString& caption);
    void SetApplicationTitle(const QString& title);
    // Runs `step`, showing any failure in the standard error box; false when it failed.
    bool Guarded(const std::function<void()>& step);

    Platform& platform_;
    StartupPaths paths_;
    odp::BreakSession session_;
    odp::LeavingGrace grace_;
    odp::ActiveWord active_;
    ScreenCovers* covers_ = nullptr;   // the other screens while the break is stretched
    QTimer* leaving_grace_ = nullptr;  // runs while an inactivity may still be a blink
    qint64 date_line_minute_ = -1;     // the minute LDatum was last refreshed for
    bool music_chosen_ = false;        // the music was chosen from the menu, not found at start
};

// The design's double-quoted format for the date line: "d.mmmm yyyy, dddd, hh:mm".
QString FormatDateLine(const QDateTime& when);
