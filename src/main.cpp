// SPDX-License-Identifier: GPL-3.0-or-later
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStyleFactory>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/break_window_lock.h"
#include "app/desktop_session.h"
#include "app/end_on_signals.h"
#include "app/graphical_session.h"
#include "app/qt_texts.h"
#include "app/schedule_window.h"
#include "app/scheduled_start.h"
#include "app/session_manager.h"
#include "core/command_line.h"
#include "core/diary_command.h"
#include "core/prepare_command.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/setup_error.h"
#include "core/user_files.h"
#include "gui/Unit6.h"
#include "gui/first_paint_probe.h"
#include "gui/qt_report_locale.h"
#include "platform/qt_platform.h"

namespace {

int Print(std::FILE* stream, const std::string& text, int status) {
    std::fputs(text.c_str(), stream);
    return status;
}

int Print(const odp::CommandOutcome& outcome) {
    std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
    // A closed or full standard output must not pass for a complete export.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return Print(stderr, "odpocnik: výstup nelze zapsat.\n", 1);
    }
    return Print(stderr, outcome.err, outcome.status);
}

std::string WorkingDirectory() {
    std::error_code error;
    std::string path = std::filesystem::current_path(error);
    // A folder deleted while a shell still stood in it has no path any more.
    if (error) {
        throw odp::SetupError("Pracovní složka už neexistuje, spusťte program z jiné složky.");
    }
    return path;
}

// The diary as a start would find it, with nothing created on the way.
int PrintDiary(odp::DiaryExport what) {
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe");
    const std::string current_dir = WorkingDirectory();
    const std::string settings =
        odp::SettingsFileInUse(executable, odp::UserEnvironment::FromProcess());
    const std::string data_dir = odp::LoadSettings(settings, current_dir).DataDir;
    return Print(
        odp::RunDiaryExport(what, data_dir, QtReportLocale(), QtPlatform::SystemTickCount()));
}

// The options that end before any window: they need no display.
int RunCommand(const odp::CommandLine& line) {
    switch (line.command) {
        case odp::Command::Help:
            return Print(stdout, odp::HelpText(), 0);
        case odp::Command::Version:
            return Print(stdout, odp::VersionText(), 0);
        case odp::Command::Wrong:
            return Print(stderr, odp::WrongUsageText(line.error), odp::kWrongUsageStatus);
        case odp::Command::Prepare: {
            const std::string executable = std::filesystem::read_symlink("/proc/self/exe");
            const odp::CommandOutcome outcome = odp::RunPrepare(
                line, executable, odp::UserEnvironment::FromProcess(),
                odp::SamplesDirFor(executable, ODP_SAMPLES_FROM_BINDIR), WorkingDirectory());
            std::fputs(outcome.out.c_str(), stdout);
            return Print(stderr, outcome.err, outcome.status);
        }
        case odp::Command::Statistics:
            return PrintDiary(odp::DiaryExport::kStatistics);
        case odp::Command::History:
            return PrintDiary(odp::DiaryExport::kHistory);
        case odp::Command::Csv:
            return PrintDiary(odp::DiaryExport::kCsv);
        case odp::Command::Run:
        case odp::Command::Scheduled:
        case odp::Command::Schedule:
            break;
    }
    return 0;
}

const char* Describe(odp::ScheduledStep step, odp::BusyReason busy) {
    switch (step) {
        case odp::ScheduledStep::Start:
            return "přestávka začíná";
        case odp::ScheduledStep::WaitAway:
            return "uživatel je pryč, čekám na jeho návrat";
        case odp::ScheduledStep::WaitBusy:
            switch (busy) {
                case odp::BusyReason::Call:
                    return "probíhá hovor, přestávka počká";
                case odp::BusyReason::ScreenShared:
                    return "obrazovka se sdílí, přestávka počká";
                case odp::BusyReason::IdleInhibited:
                    return "aplikace nechce nečinnost (film, prezentace), přestávka počká";
                case odp::BusyReason::DoNotDisturb:
                    return "je zapnuto Nerušit, přestávka počká";
                case odp::BusyReason::FullScreen:
                case odp::BusyReason::None:
                    break;
            }
            return "vpředu je celoobrazovkové okno, přestávka počká";
        case odp::ScheduledStep::End:
            return "přestávka se nekoná";
    }
    return "";
}

const char* YesNo(bool value) { return value ? "ano" : "ne"; }

// A start by the timer: whether the break is to come now, after a wait if need be. Reads
// the settings file that a start would use and creates nothing.
bool ScheduledBreakGoesAhead(const std::string& executable, const std::string& lock_path) {
    const odp::ScheduleSettings settings = odp::LoadScheduleSettings(
        odp::SettingsFileInUse(executable, odp::UserEnvironment::FromProcess()));
    DesktopSession session;
    QElapsedTimer since_start;
    since_start.start();
    ScheduledWait wait;
    wait.break_window_open = [&] { return BreakWindowOpen(lock_path); };
    wait.elapsed_ms = [&] { return since_start.elapsed(); };
    // One line in the journal for each step, with what the session told.
    wait.on_step = [&](odp::ScheduledStep step, const odp::SessionFacts& facts) {
        std::fprintf(
            stderr,
            "odpocnik --scheduled: %s (zamčeno: %s, nečinnost: %s, celá obrazovka: %s, hovor: %s, "
            "sdílení obrazovky: %s, nečinnost zakázána: %s, nerušit: %s, okno otevřené: %s; "
            "zdroje: %s)\n",
            Describe(step, odp::WhyBusy(facts, settings)),
            facts.Locked ? YesNo(*facts.Locked) : "?",
            facts.IdleMs ? (std::to_string(*facts.IdleMs) + " ms").c_str() : "?",
            YesNo(facts.FullScreenInFront), YesNo(facts.Call), YesNo(facts.ScreenShared),
            YesNo(facts.IdleInhibited), YesNo(facts.DoNotDisturb), YesNo(facts.BreakWindowOpen),
            session.Answered().isEmpty() ? "žádné" : qPrintable(session.Answered().trimmed()));
    };
    return WaitForScheduledStart(session, settings, wait);
}

// Settings that cannot be used end a start before its window, seen on the screen and in the
// journal: the defaults would keep the diary in the working directory.
int SettingsUnusable(Platform& platform, const odp::SetupError& error) {
    std::fprintf(stderr, "odpocnik: %s\n", error.what());
    platform.ShowError(nullptr, QString::fromUtf8(error.what()));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) try {
    const odp::CommandLine line = odp::ParseCommandLine({argv + 1, argv + argc});
    const bool scheduled = line.command == odp::Command::Scheduled;
    const bool schedule_window = line.command == odp::Command::Schedule;
    if (line.command != odp::Command::Run && !scheduled && !schedule_window) {
        return RunCommand(line);
    }
    if (!ChooseGraphicalPlatform()) {
        return Print(stderr, odp::NoGraphicalSessionText(""), kNoGraphicalSessionStatus);
    }
    ReportStartupPhase("main");
    // Fontconfig reads its configuration and the list of fonts the first time a font is
    // needed, which takes about as long as connecting to the display: read meanwhile, on a
    // second core, it is ready when the window asks for its fonts. Joined before that: two
    // first reads at once would each do the whole work.
    std::jthread font_config([] { FcInit(); });
    QuietPlatformStart quiet_start;
    QApplication app(argc, argv);
    // Qt's font database destroys fontconfig's configuration when the application ends, and
    // asking for it meanwhile starts a second read: so on every way out, and a scheduled
    // start that ends at once is one, the read is over before the application is.
    const auto fonts_read_first = qScopeGuard([&font_config] {
        if (font_config.joinable()) font_config.join();
    });
    ReportStartupPhase("application");
    quiet_start.Finish();
    InstallCzechQtTexts(app);
    EndOnSignals end_on_signals;
    AnswerSessionManager(app);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QtPlatform platform;
    // An executable with a settings file of its own (a build folder) uses it as it is; an
    // installed one gives each user a settings file and a private, seeded data directory.
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    const std::string current_dir = WorkingDirectory();
    if (schedule_window) {
        // Only the window: no break, no diary, and no file until the user saves.
        font_config.join();
        ShowScheduleWindow(executable, nullptr);
        return 0;
    }
    const std::string lock_path = BreakWindowLockPath();
    StartupPaths paths{{}, current_dir};
    try {
        if (scheduled && !ScheduledBreakGoesAhead(executable, lock_path)) return 0;
        HoldBreakWindowLock(lock_path);
        paths.settings_file = odp::PrepareSettingsFile(
            executable, odp::UserEnvironment::FromProcess(),
            odp::SamplesDirFor(executable, ODP_SAMPLES_FROM_BINDIR), current_dir);
    } catch (const odp::SetupError& error) {
        return SettingsUnusable(platform, error);
    }
    font_config.join();
    ReportStartupPhase("settings");
    TForm1 form(platform, paths);
    form.SetScheduleWindow(
        [executable](QWidget* parent) { ShowScheduleWindow(executable, parent); });
    QObject::connect(&form, &TForm1::allowedExitBegun, &end_on_signals, &EndOnSignals::Hold);
    QObject::connect(&form, &TForm1::allowedExitEnded, &end_on_signals, &EndOnSignals::Release);
    ReportStartupPhase("window built");
    ReportFirstPaintWhenAsked(&form);
    form.show();
    ReportStartupPhase("shown");
    return app.exec();
} catch (const odp::SetupError& error) {
    // Settings or a working folder the options cannot use: one line, as for the window.
    return Print(stderr, "odpocnik: " + std::string(error.what()) + "\n", 1);
} catch (const std::bad_alloc&) {
    std::fputs("odpocnik: Nedostatek paměti.\n", stderr);
    return 1;
} catch (const std::exception& error) {
    return Print(stderr, "odpocnik: Neočekávaná chyba (" + std::string(error.what()) + ").\n", 1);
} catch (...) {
    std::fputs("odpocnik: Neočekávaná chyba.\n", stderr);
    return 1;
}
