// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/user_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/files/cp1250.h"
#include "core/files/file_io.h"
#include "core/files/ini_file.h"
#include "core/files/settings.h"
#include "core/files/setup_error.h"

namespace fs = std::filesystem;

namespace odp {

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool IsAbsolute(const std::optional<std::string>& path) {
    return path && !path->empty() && path->front() == '/';
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The kind of what `path` ends at after links (S_IFREG, S_IFDIR ...); 0 for nothing.
mode_t KindAt(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Writes `bytes` to a new file `path`, failing when it exists; a crash leaves no half file
// under that name, because the bytes go to a temporary file that is then linked into place.
// The system's error number, 0 on success.
int WriteNewFile(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".new-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : ENOSPC;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::link(temp.c_str(), path.c_str()) != 0) error = errno;
    ::unlink(temp.c_str());
    return error;
}

// Renames a directory into place unless something already has that name (errno EEXIST or
// ENOTEMPTY then).
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: rename would replace an empty directory.
    if (AnythingAt(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The settings file naming `data_dir`, or why it cannot name it.
struct SettingsText {
    std::string bytes;
    std::string problem;  // a Czech reason; empty when `bytes` will do
};

bool IsControl(std::string_view utf8, std::size_t at) {
    const auto c = static_cast<unsigned char>(utf8[at]);
    if (c < 0x20 || c == 0x7F) return true;
    // U+0080 to U+009F, the C1 controls.
    return c == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) <= 0x9F;
}

SettingsText SettingsTextFor(const std::string& data_dir) {
    for (std::size_t i = 0; i < data_dir.size(); ++i) {
        // A line end would split "cesta"; no other control character belongs in a folder name.
        if (IsControl(data_dir, i)) return {{}, "jméno složky dat obsahuje řídicí znak"};
    }
    std::size_t replaced = 0;
    const std::string cesta = Utf8ToCp1250(data_dir, &replaced);
    // A mangled "cesta" would scatter the data.
    if (replaced != 0) return {{}, "jméno složky " + data_dir + " nejde zapsat v windows-1250"};
    std::string bytes = "[Systemove]\r\ncesta=" + cesta + "\r\n";
    // The reader trims spaces and takes quotes off: the name must come back as it was written.
    if (IniFile::Parse(bytes).Find("Systemove", "cesta") != cesta) {
        return {{}, "jméno složky dat začíná nebo končí mezerou či uvozovkou"};
    }
    return {std::move(bytes), {}};
}

// Why the data files cannot be made in the folder `data_dir` names; empty when they can.
std::string DataDirProblem(const std::string& data_dir) {
    // "/a/b/" names the files in /a/b, and "/a/b" (a prefix of their names) those in /a.
    std::string folder = fs::path(data_dir).parent_path().string();
    const mode_t kind = KindAt(folder);
    std::string reason;
    if (kind != 0 && kind != S_IFDIR) {
        reason = "není to složka";
    } else if (kind == 0 || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        reason = CzechReason(errno);  // of the look at the folder or of the access check
    }
    if (reason.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return "Do složky dat " + folder + " nelze zapisovat (" + reason + ").";
}

}  // namespace

UserEnvironment UserEnvironment::FromProcess() {
    UserEnvironment env{Env("HOME"), Env("XDG_CONFIG_HOME"), Env("XDG_DATA_HOME")};
    if (!IsAbsolute(env.home)) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) env.home = pw->pw_dir;
    }
    return env;
}

std::string XdgBaseDir(const std::optional<std::string>& value,
                       const std::optional<std::string>& home, std::string_view fallback) {
    if (IsAbsolute(value)) return WithoutTrailingSlashes(*value);
    if (!IsAbsolute(home)) return {};
    std::string base = WithoutTrailingSlashes(*home);
    if (base != "/") base += '/';
    return base + std::string(fallback);
}

std::optional<UserPaths> PerUserPaths(const UserEnvironment& env) {
    const std::string config = XdgBaseDir(env.xdg_config_home, env.home, ".config");
    const std::string data = XdgBaseDir(env.xdg_data_home, env.home, ".local/share");
    if (config.empty() || data.empty()) return std::nullopt;
    return UserPaths{config + "/odpocnik/odpocnik.INI", data + "/odpocnik/"};
}

std::string SamplesDirFor(const std::string& executable_path, std::string_view relative) {
    const auto slash = executable_path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : executable_path.substr(0, slash);
    return (fs::path(dir) / relative).lexically_normal().string();
}

std::optional<std::string> UserSettingsBytes(const std::string& data_dir) {
    SettingsText text = SettingsTextFor(data_dir);
    if (!text.problem.empty()) return std::nullopt;
    return std::move(text.bytes);
}

bool MakePrivateDirs(const std::string& path) {
    const std::string target = WithoutTrailingSlashes(path);
    for (std::size_t end = target.find('/', 1);; end = target.find('/', end + 1)) {
        const std::string prefix = target.substr(0, end);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) break;
    }
    const mode_t kind = KindAt(target);
    if (kind != 0 && kind != S_IFDIR) errno = ENOTDIR;
    return kind == S_IFDIR;
}

void CreateUserSettings(const std::string& settings_file, const std::string& data_dir) {
    if (AnythingAt(settings_file)) return;
    const auto fail = [&settings_file](const std::string& reason) {
        throw SetupError("Soubor nastavení " + settings_file + " nelze vytvořit (" + reason + ").");
    };
    const SettingsText text = SettingsTextFor(data_dir);
    if (!text.problem.empty()) fail(text.problem);
    if (!MakePrivateDirs(fs::path(settings_file).parent_path().string())) fail(CzechReason(errno));
    const int error = WriteNewFile(settings_file, text.bytes);
    // Losing a race with a second start still leaves a settings file, which is all we want.
    if (error != 0 && !AnythingAt(settings_file)) fail(CzechReason(error));
}

bool CreateSeededDataDir(const std::string& dir, const std::string& samples) {
    const std::string target = WithoutTrailingSlashes(dir);
    if (AnythingAt(target)) return false;
    const fs::path target_path(target);
    if (!MakePrivateDirs(target_path.parent_path().string())) throw FileError(target, errno);
    std::string temp =
        (target_path.parent_path() / ("." + target_path.filename().string() + ".new-XXXXXX"))
            .string();
    if (!::mkdtemp(temp.data())) throw FileError(target, errno);
    int error = ::chmod(temp.c_str(), 0700) == 0 ? 0 : errno;
    std::error_code ec;
    for (fs::directory_iterator it(samples, ec), end; error == 0 && !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path copy = fs::path(temp) / it->path().filename();
        if (fs::copy_file(it->path(), copy, ec) && ::chmod(copy.c_str(), 0600) != 0) error = errno;
    }
    // A missing samples folder is no fault (an empty directory works); anything else is.
    if (error == 0 && ec && ec != std::errc::no_such_file_or_directory) error = ec.value();
    const bool placed = error == 0 && RenameNoReplace(temp, target);
    // Another start that put its directory there first has done the work.
    if (error == 0 && !placed && errno != EEXIST && errno != ENOTEMPTY) error = errno;
    if (!placed) fs::remove_all(temp, ec);
    if (error != 0) throw FileError(target, error);
    return placed;
}

PreparedFiles PrepareSettingsAt(const std::string& settings_file, const std::string& data_dir,
                                const std::string& samples, const std::string& current_dir) {
    PreparedFiles prepared;
    prepared.settings_created = !AnythingAt(settings_file);
    CreateUserSettings(settings_file, data_dir);

    const Settings settings = LoadSettings(settings_file, current_dir);
    const std::string& cesta = settings.DataDir;
    if (cesta.empty()) return prepared;  // every file name is then relative to the program's
    prepared.data_dir = cesta.starts_with('/') ? cesta : current_dir + "/" + cesta;
    if (cesta.ends_with('/') && !AnythingAt(WithoutTrailingSlashes(prepared.data_dir))) {
        try {
            prepared.data_dir_created = CreateSeededDataDir(prepared.data_dir, samples);
        } catch (const FileError& error) {
            prepared.data_dir_problem = "Složku dat " + prepared.data_dir + " nelze vytvořit (" +
                                        CzechReason(error.error_number()) + ").";
            return prepared;
        }
    }
    prepared.data_dir_problem = DataDirProblem(prepared.data_dir);
    return prepared;
}

std::string PrepareSettingsFile(const std::string& executable_path, const UserEnvironment& env,
                                const std::string& samples, const std::string& current_dir) {
    std::string own = SettingsPathFor(executable_path);
    if (KindAt(own) == S_IFREG) {
        // Read here, before any window, so that one that cannot be read stops the start.
        IniFile::Load(own);
        return own;
    }
    const auto user = PerUserPaths(env);
    if (!user) return own;  // nowhere to put one: the defaults apply
    // A data folder that could not be made shows when the window opens the diary in it.
    PrepareSettingsAt(user->settings_file, user->data_dir, samples, current_dir);
    return user->settings_file;
}

std::string SettingsFileInUse(const std::string& executable_path, const UserEnvironment& env) {
    std::string own = SettingsPathFor(executable_path);
    struct stat st = {};
    if (::stat(own.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return own;
    const auto user = PerUserPaths(env);
    if (user) return user->settings_file;
    return own;
}

}  // namespace odp
