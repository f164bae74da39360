// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/open_settings_window.h"

#include <QDBusConnection>
#include <QDir>

#include "core/command_line/diary_command.h"
#include "core/files/file_io.h"
#include "core/files/settings.h"
#include "core/files/setup_error.h"
#include "core/files/user_files.h"
#include "session/systemd_manager.h"

namespace {

// The folder a start would use: the one the settings file names, or the one a start would
// make it name. Nothing when the file cannot be read (the window says why).
std::string DataDirInUse(const SettingsWindowPaths& paths) {
    if (!odp::AnythingAt(paths.settings_file)) return paths.new_data_dir;
    try {
        return odp::LoadSettings(paths.settings_file, QDir::currentPath().toStdString()).DataDir;
    } catch (const odp::SetupError&) {
        return {};
    }
}

}  // namespace

void ShowSettingsWindow(const std::string& executable, SettingsPage page, QWidget* parent) {
    const odp::UserEnvironment env = odp::UserEnvironment::FromProcess();
    SettingsWindowPaths paths;
    paths.settings_file = odp::SettingsFileInUse(executable, env);
    if (const auto user = odp::PerUserPaths(env)) paths.new_data_dir = user->data_dir;
    paths.drop_in_dir = odp::TimerDropInDir(env);
    paths.data_dir = DataDirInUse(paths);
    SystemdManager manager(QDBusConnection::sessionBus());
    SettingsWindow window(manager, paths, page, {}, parent);
    window.exec();
}
