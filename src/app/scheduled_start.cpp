// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scheduled_start.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <cstdio>

#include "app/scheduled_wait.h"
#include "app/scheduled_warning.h"
#include "core/files/user_files.h"
#include "core/schedule/scheduled_journal.h"
#include "core/schedule/scheduled_start.h"
#include "session/break_window_lock.h"
#include "session/desktop_session.h"

bool ScheduledBreakGoesAhead(const std::string& executable, const std::string& lock_path,
                             const std::function<void()>& record_postpone) {
    const odp::ScheduleSettings settings = odp::LoadScheduleSettings(
        odp::SettingsFileInUse(executable, odp::UserEnvironment::FromProcess()));
    DesktopSession session;
    DesktopBreakWarning warning(QDBusConnection::sessionBus());
    QElapsedTimer since_start;
    since_start.start();
    ScheduledWait wait;
    wait.break_window_open = [&] { return BreakWindowOpen(lock_path); };
    wait.elapsed_ms = [&] { return since_start.elapsed(); };
    wait.warning = &warning;
    wait.on_postpone = record_postpone;
    wait.on_step = [&](odp::ScheduledStep step, const odp::SessionFacts& facts) {
        const std::string line = odp::ScheduledJournalLine(
            step, odp::WhyBusy(facts, settings), facts, session.Answered().trimmed().toStdString(),
            session.Trouble());
        std::fputs(line.c_str(), stderr);
    };
    return WaitForScheduledStart(session, settings, wait);
}
