// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/schedule_window.h"

#include <QDBusConnection>

#include "app/systemd_manager.h"
#include "core/diary_command.h"
#include "core/user_files.h"
#include "gui/schedule_dialog.h"

// Runs the schedule dialog with the settings file, data folder and timer folder worked out from
// the process's environment, and returns once it is closed.
void ShowScheduleWindow(const std::string& executable, QWidget* parent) {
    const odp::UserEnvironment env = odp::UserEnvironment::FromProcess();
    ScheduleDialogPaths paths;
    paths.settings_file = odp::SettingsFileInUse(executable, env);
    // new_data_dir stays at its default when there are no per-user paths.
    if (const auto user = odp::PerUserPaths(env)) paths.new_data_dir = user->data_dir;
    paths.drop_in_dir = odp::TimerDropInDir(env);
    SystemdManager manager(QDBusConnection::sessionBus());
    ScheduleDialog dialog(manager, paths, parent);
    dialog.exec();
}
