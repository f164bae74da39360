// SPDX-License-Identifier: GPL-3.0-or-later
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QScopeGuard>
#include <QStyleFactory>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/end_on_signals.h"
#include "app/first_paint_probe.h"
#include "app/graphical_session.h"
#include "app/open_settings_window.h"
#include "app/qt_texts.h"
#include "app/scheduled_start.h"
#include "app/session_manager.h"
#include "core/command_line/command_line.h"
#include "core/files/setup_error.h"
#include "core/files/user_files.h"
#include "gui/main_window/Unit6.h"
#include "platform/qt/qt_platform.h"
#include "session/break_window_lock.h"
#include "session/session_bus.h"

namespace {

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
    const bool scheduled = line.command == odp::Command::ScheduledStart;
    const bool settings_window = line.command == odp::Command::SettingsWindow ||
                                 line.command == odp::Command::ScheduleWindow;
    if (line.command != odp::Command::Run && !scheduled && !settings_window) {
        return RunCommand(line);
    }
    NeverAutolaunchASessionBus();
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
    if (settings_window) {
        // Only the window: no break, no diary, and no file until the user saves.
        font_config.join();
        ShowSettingsWindow(executable,
                           line.command == odp::Command::ScheduleWindow ? SettingsPage::Schedule
                                                                        : SettingsPage::Break,
                           nullptr);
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
    form.SetSettingsWindow([executable](QWidget* parent) {
        ShowSettingsWindow(executable, SettingsPage::Break, parent);
    });
    form.SetScheduleWindow([executable](QWidget* parent) {
        ShowSettingsWindow(executable, SettingsPage::Schedule, parent);
    });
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
