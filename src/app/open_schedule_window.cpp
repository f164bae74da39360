// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/open_schedule_window.h"

#include <QDBusConnection>

#include "core/command_line/diary_command.h"
#include "core/files/user_files.h"
#include "gui/schedule_window/schedule_dialog.h"
#include "session/systemd_manager.h"

// Gathers the paths for the current user's environment and runs the schedule dialog on them, over
// the session bus, until it is closed.
void ShowScheduleWindow(const std::string& executable, QWidget* parent) {
    const odp::UserEnvironment env = odp::UserEnvironment::FromProcess();
    ScheduleDialogPaths paths;
    paths.settings_file = odp::SettingsFileInUse(executable, env);
    // Without per-user paths new_data_dir keeps its default.
    if (const auto user = odp::PerUserPaths(env)) paths.new_data_dir = user->data_dir;
    paths.drop_in_dir = odp::TimerDropInDir(env);
    // Declared before the dialog, so it is destroyed after it.
    SystemdManager manager(QDBusConnection::sessionBus());
    ScheduleDialog dialog(manager, paths, parent);
    dialog.exec();
}
