// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scheduled_start.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

#include "app/commands.h"
#include "app/scheduled_wait.h"
#include "app/scheduled_warning.h"
#include "core/diary/postpones.h"
#include "core/diary/records.h"
#include "core/files/data_files.h"
#include "core/files/settings.h"
#include "core/files/user_files.h"
#include "core/schedule/scheduled_journal.h"
#include "core/schedule/scheduled_start.h"
#include "session/break_window_lock.h"
#include "session/desktop_session.h"

namespace {

// Counted at once, in the data folder the settings name; a postpone that cannot be counted
// still moves the break, and the journal says why it is not in the diary.
void CountPostpone(const std::string& settings_path) {
    try {
        // The settings are loaded anew for each postpone, so a data folder changed during the wait
        // is the one used.
        const std::string data_dir = odp::LoadSettings(settings_path, WorkingDirectory()).DataDir;
        odp::RecordPostpone(data_dir + odp::kPostponeFileName, odp::LocalDiaryDay().date_key);
    } catch (const std::runtime_error& error) {  // FileError, SetupError
        // The error stops here: it must not travel out through the signal handler that called
        // this.
        std::fprintf(stderr, "odpocnik --podle-rozvrhu: odložení nelze zapsat (%s)\n",
                     error.what());
    }
}

}  // namespace

// Blocks until the wait is decided. Nothing is caught here, so a SetupError reaches main, which
// shows it and ends with status 1.
bool ScheduledBreakGoesAhead(const std::string& executable, const std::string& lock_path) {
    const std::string settings_path =
        odp::SettingsFileInUse(executable, odp::UserEnvironment::FromProcess());
    const odp::ScheduleSettings settings = odp::LoadScheduleSettings(settings_path);
    DesktopSession session;
    DesktopBreakWarning warning(QDBusConnection::sessionBus());
    QElapsedTimer since_start;
    // The zero point for every time the wait's decision is given.
    since_start.start();
    ScheduledWait wait;
    // Asked again at each look, because another start may open its window during the wait. The
    // callbacks capture locals by reference, which holds only because the wait is over before this
    // function returns.
    wait.break_window_open = [&] { return BreakWindowOpen(lock_path); };
    wait.elapsed_ms = [&] { return since_start.elapsed(); };
    wait.warning = &warning;
    wait.on_postpone = [&settings_path] { CountPostpone(settings_path); };
    // The reason for being busy is worked out again from the facts the step was taken on, while
    // the session's answers and troubles are read as they stand when the line is written.
    wait.on_step = [&](odp::ScheduledStep step, const odp::SessionFacts& facts) {
        const std::string line = odp::ScheduledJournalLine(
            step, odp::WhyBusy(facts, settings), facts, session.Answered().trimmed().toStdString(),
            session.Trouble());
        std::fputs(line.c_str(), stderr);
    };
    return WaitForScheduledStart(session, settings, wait);
}
