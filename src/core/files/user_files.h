// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an installed program keeps a person's settings and data. The executable's own
// settings file wins when it exists (a build folder, a copy in a folder of its own);
// otherwise each user gets a settings file under the XDG config directory naming a private
// data directory under the XDG data directory, seeded once from the installed samples.
#include <optional>
#include <string>
#include <string_view>

namespace odp {

// The environment variables the choice depends on; an unset variable is nullopt.
struct UserEnvironment {
    std::optional<std::string> home;
    std::optional<std::string> xdg_config_home;
    std::optional<std::string> xdg_data_home;

    static UserEnvironment FromProcess();  // home falls back to the password database
};

// An XDG base directory: the variable when it holds an absolute path (a relative or empty
// one is ignored, as the XDG rules say), otherwise `home` + "/" + `fallback`. Empty when
// neither gives an absolute path.
std::string XdgBaseDir(const std::optional<std::string>& value,
                       const std::optional<std::string>& home, std::string_view fallback);

struct UserPaths {
    std::string settings_file;  // <config>/odpocnik/odpocnik.INI
    std::string data_dir;       // <data>/odpocnik/, ending with "/" as "cesta" must
};
// Nothing when there is no usable home or base directory.
std::optional<UserPaths> PerUserPaths(const UserEnvironment& env);

// The samples installed beside the executable: `relative` is the path from the directory
// of the executable to them, so a relocated installation finds its own.
std::string SamplesDirFor(const std::string& executable_path, std::string_view relative);

// The bytes of a per-user settings file naming `data_dir` (windows-1250, CR LF). Nothing
// when "cesta" would not read back as `data_dir`: a path windows-1250 cannot hold, a
// control character (a line end splits the line), spaces or quotes the reader takes off.
std::optional<std::string> UserSettingsBytes(const std::string& data_dir);

// Creates `path` and its missing parents, each with mode 0700. False on failure, with errno
// telling why.
bool MakePrivateDirs(const std::string& path);

// Writes a settings file naming `data_dir` unless `settings_file` exists; never replaces
// one. Its folder is created private. SetupError when it could not be written.
void CreateUserSettings(const std::string& settings_file, const std::string& data_dir);

// Creates the directory `dir` with mode 0700 holding copies (mode 0600) of the regular
// files in `samples`, unless `dir` exists: an existing directory is never touched. The
// copies are made in a temporary directory beside it that is renamed into place, so an
// interrupted start leaves either no directory or a complete one. Missing samples give an
// empty directory. True when this call created the directory; FileError when it failed.
bool CreateSeededDataDir(const std::string& dir, const std::string& samples);

// What PrepareSettingsAt found and made.
struct PreparedFiles {
    bool settings_created = false;
    std::string data_dir;  // the one the settings file names, absolute; may lack the "/"
    bool data_dir_created = false;
    // A Czech sentence when the data directory could not be made or cannot be written.
    std::string data_dir_problem;
};

// The one home of the rules for a settings file and its data directory: writes
// `settings_file` naming `data_dir` unless it exists (never replacing one), then creates and
// seeds the data directory the file names, which is another one when the file was there
// already, when it is missing and when it is a directory (a "cesta" ending with "/").
// `current_dir` resolves a relative "cesta". SetupError when the settings file could not be
// written or cannot be read.
PreparedFiles PrepareSettingsAt(const std::string& settings_file, const std::string& data_dir,
                                const std::string& samples, const std::string& current_dir);

// Decides the settings file for a start and prepares the per-user files when they are
// the ones used: the executable's own settings file when it exists (nothing is created
// then); otherwise the per-user settings file and its data directory (PrepareSettingsAt).
// SetupError when the settings file chosen cannot be read or could not be written: going
// on with the defaults would move the data to the working directory.
std::string PrepareSettingsFile(const std::string& executable_path, const UserEnvironment& env,
                                const std::string& samples, const std::string& current_dir);

// The settings file a start would read, found without writing anything: the executable's
// own when it exists, otherwise the user's own (which may not exist yet, and then gives the
// defaults).
std::string SettingsFileInUse(const std::string& executable_path, const UserEnvironment& env);

}  // namespace odp
