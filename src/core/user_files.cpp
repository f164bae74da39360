// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/user_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/settings.h"

namespace fs = std::filesystem;

namespace odp {

namespace {

// Finds where a user's settings file and data folder belong and creates them when they are
// missing. PrepareSettingsFile prefers a settings file at the program's own path; otherwise it
// derives per-user paths from the environment and hands them to PrepareSettingsAt, which writes
// the file, reads it back and seeds the data folder it names. The file and the folder are each
// built under a temporary name and then moved into place, so other starts see them whole or not at
// all.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Unset, empty and relative values all count as not given, which is how the XDG base directory
// rules treat a relative path.
bool IsAbsolute(const std::optional<std::string>& path) {
    return path && !path->empty() && path->front() == '/';
}

// Stops at one character so that "/" stays the root; "/a//" becomes "/a".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The kind of what `path` ends at after links (S_IFREG, S_IFDIR ...); 0 for nothing.
mode_t KindAt(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Writes `bytes` to a new file `path`, failing when it exists; a crash leaves no half file
// under that name, because the bytes go to a temporary file that is then linked into place.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
    // The temporary file sits next to its target because a hard link cannot cross file systems.
    // mkstemp fills in the X's in place, so `temp` then holds the real name.
    std::string temp = path + ".new-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    // write may take only part of the bytes, so the loop goes on from `done`. An interrupted call
    // is repeated; a result of zero counts as failure, which also keeps the loop from spinning.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The bytes are flushed before the link gives them their final name.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    // link fails if the name exists, where rename would replace the other file.
    ok = ok && ::link(temp.c_str(), path.c_str()) == 0;
    ::unlink(temp.c_str());
    return ok;
}

// Renames a directory into place unless something already has that name.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two errors mean that the flag or the call is not supported; any other, such as EEXIST,
    // is a real refusal.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: rename would replace an empty directory.
    return !AnythingAt(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

UserEnvironment UserEnvironment::FromProcess() {
    UserEnvironment env{Env("HOME"), Env("XDG_CONFIG_HOME"), Env("XDG_DATA_HOME")};
    // Without a usable HOME the home directory comes from the password database.
    if (!IsAbsolute(env.home)) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) env.home = pw->pw_dir;
    }
    return env;
}

std::string XdgBaseDir(const std::optional<std::string>& value,
                       const std::optional<std::string>& home, std::string_view fallback) {
    if (IsAbsolute(value)) return WithoutTrailingSlashes(*value);
    // An empty result means that there is no base directory; PerUserPaths turns it into nullopt.
    if (!IsAbsolute(home)) return {};
    std::string base = WithoutTrailingSlashes(*home);
    // A home of "/" already ends in a slash, so the result is "/.config" and not "//.config".
    if (base != "/") base += '/';
    return base + std::string(fallback);
}

std::optional<UserPaths> PerUserPaths(const UserEnvironment& env) {
    const std::string config = XdgBaseDir(env.xdg_config_home, env.home, ".config");
    const std::string data = XdgBaseDir(env.xdg_data_home, env.home, ".local/share");
    if (config.empty() || data.empty()) return std::nullopt;
    // The slash at the end of the data path matters: PrepareSettingsAt creates a folder only for a
    // "cesta" that ends with one.
    return UserPaths{config + "/odpocnik/odpocnik.INI", data + "/odpocnik/"};
}

std::string SamplesDirFor(const std::string& executable_path, std::string_view relative) {
    const auto slash = executable_path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : executable_path.substr(0, slash);
    // ".." is resolved in the text alone: "/opt/odp/bin/odp" with "../share" gives
    // "/opt/odp/share", whether or not it exists.
    return (fs::path(dir) / relative).lexically_normal().string();
}

std::optional<std::string> UserSettingsBytes(const std::string& data_dir) {
    std::size_t replaced = 0;
    const std::string cesta = Utf8ToCp1250(data_dir, &replaced);
    // A replaced character would make "cesta" name a different folder, so a path that CP1250
    // cannot hold is refused.
    if (replaced != 0) return std::nullopt;
    return "[Systemove]\r\ncesta=" + cesta + "\r\n";
}

bool MakePrivateDirs(const std::string& path) {
    const std::string target = WithoutTrailingSlashes(path);
    // Goes through the path one prefix at a time: "/a/b" makes "/a" and then "/a/b". The search
    // starts at 1 to skip the leading slash, and at npos substr yields the whole path for the last
    // round.
    for (std::size_t end = target.find('/', 1);; end = target.find('/', end + 1)) {
        const std::string prefix = target.substr(0, end);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) break;
    }
    // EEXIST is also what mkdir reports for a plain file, so the end result is checked here.
    // Directories that were there before keep their mode.
    return KindAt(target) == S_IFDIR;
}

bool CreateUserSettings(const std::string& settings_file, const std::string& data_dir) {
    // An existing file is a success and is not touched, whatever it contains.
    if (AnythingAt(settings_file)) return true;
    const auto bytes = UserSettingsBytes(data_dir);
    if (!bytes) return false;
    const std::string folder = fs::path(settings_file).parent_path().string();
    if (!MakePrivateDirs(folder)) return false;
    // Losing a race with a second start still leaves a settings file, which is all we want.
    return WriteNewFile(settings_file, *bytes) || AnythingAt(settings_file);
}

bool CreateSeededDataDir(const std::string& dir, const std::string& samples) {
    const std::string target = WithoutTrailingSlashes(dir);
    // False covers an existing target as well as a failure: true means that this call made the
    // directory.
    if (AnythingAt(target)) return false;
    const fs::path target_path(target);
    if (!MakePrivateDirs(target_path.parent_path().string())) return false;
    // A hidden sibling of the target stays on the same file system, as the final rename requires.
    std::string temp =
        (target_path.parent_path() / ("." + target_path.filename().string() + ".new-XXXXXX"))
            .string();
    if (!::mkdtemp(temp.data())) return false;
    bool ok = ::chmod(temp.c_str(), 0700) == 0;
    std::error_code ec;
    for (fs::directory_iterator it(samples, ec), end; ok && !ec && it != end; it.increment(ec)) {
        // Subdirectories are skipped; only the files directly in the samples folder are copied.
        if (!it->is_regular_file(ec)) continue;
        const fs::path copy = fs::path(temp) / it->path().filename();
        // copy_file carries over the sample's permissions, so the mode is set afterwards to let
        // the user write even to a copy of a read-only sample.
        ok = fs::copy_file(it->path(), copy, ec) && ::chmod(copy.c_str(), 0600) == 0;
    }
    // A missing samples folder is no fault (an empty directory works); anything else is.
    if (ec && ec != std::errc::no_such_file_or_directory) ok = false;
    ok = ok && RenameNoReplace(temp, target);
    // Removes the temporary directory with whatever was copied; the outcome is already settled in
    // `ok`, so `ec` can be reused.
    if (!ok) fs::remove_all(temp, ec);
    return ok;
}

std::optional<PreparedFiles> PrepareSettingsAt(const std::string& settings_file,
                                               const std::string& data_dir,
                                               const std::string& samples,
                                               const std::string& current_dir) {
    PreparedFiles prepared;
    // Noted before the next call, after which the file exists either way.
    prepared.settings_created = !AnythingAt(settings_file);
    if (!CreateUserSettings(settings_file, data_dir)) return std::nullopt;

    // The file is read even when it was just written, because one that already existed may name
    // another data folder than `data_dir`.
    const Settings settings = LoadSettings(settings_file, current_dir);
    const std::string& cesta = settings.DataDir;
    if (cesta.empty()) return prepared;  // every file name is then relative to the program's
    prepared.data_dir = cesta.starts_with('/') ? cesta : current_dir + "/" + cesta;
    if (cesta.ends_with('/') && !AnythingAt(WithoutTrailingSlashes(prepared.data_dir))) {
        // A folder that could not be seeded does not fail the preparation; the flag just stays
        // false.
        prepared.data_dir_created = CreateSeededDataDir(prepared.data_dir, samples);
    }
    return prepared;
}

std::string PrepareSettingsFile(const std::string& executable_path, const UserEnvironment& env,
                                const std::string& samples, const std::string& current_dir) {
    const std::string own = SettingsPathFor(executable_path);
    // Links are followed, so a link to a regular file counts, while a directory of that name does
    // not.
    if (KindAt(own) == S_IFREG) return own;
    const auto user = PerUserPaths(env);
    // With no per-user paths, or when the settings cannot be created there, the caller gets the
    // program's own path, even though no regular file is there.
    if (!user || !PrepareSettingsAt(user->settings_file, user->data_dir, samples, current_dir)) {
        return own;
    }
    return user->settings_file;
}

}  // namespace odp
