// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace odp {
namespace {

// The diary and the notes are the user's own: a file the program makes is theirs alone, as
// the seeded ones and their folder are. One that exists keeps the mode the user gave it.
constexpr mode_t kNewFileMode = 0600;

std::string Describe(const std::string& path, const std::string& reason) {
    return "Soubor " + path + ": " + reason;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file a save of `path` by process `pid` writes before the rename.
std::string TempNameFor(const std::string& path, pid_t pid) {
    return FolderOf(path) + "." + NameOf(path) + ".tmp" + std::to_string(pid);
}

// Follows a chain of symbolic links to the file it ends at, which need not exist yet.
std::string ResolveLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit before ELOOP
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat st = {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        if (hops == kMaxLinks) throw FileError(path, ELOOP);
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) throw FileError(path, errno);
        link.resize(static_cast<std::size_t>(n));
        if (link.empty() || link[0] != '/') link.insert(0, FolderOf(current));
        current = std::move(link);
    }
}

// A file the user cannot write is left as it is. The system's own check decides, except
// for root: the system lets root write anything, yet a file with no write permission for
// anyone is how its owner says "leave this alone", so root is refused such a file as well.
void RefuseReadOnly(const std::string& path, const struct stat& st) {
    if (::geteuid() == 0) {
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FileError(path, EACCES);
        return;
    }
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        throw FileError(path, errno);
    }
}

// Temporary files of earlier saves of `path` that a killed run left behind. One whose
// process still runs may be another run saving right now, and is left to it.
void RemoveLeftoverTemps(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = "." + NameOf(path) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto pid = static_cast<pid_t>(std::stol(digits));
        const bool gone = pid == self || (::kill(pid, 0) != 0 && errno == ESRCH);
        if (!gone) continue;
        struct stat st = {};
        const std::string leftover = folder + name;
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            ::unlink(leftover.c_str());
        }
    }
    ::closedir(dir);
}

// The new version keeps the old one's permissions, and its owner and group as far as this
// process may set them.
void TakeOverOwnerAndMode(int fd, const struct stat& old, const std::string& path) {
    struct stat now = {};
    if (::fstat(fd, &now) != 0) throw FileError(path, errno);
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
        throw FileError(path, errno);
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) throw FileError(path, errno);
}

void WriteAll(WriteOps& ops, int fd, const std::string& bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(path, errno);
        }
        if (n == 0) throw FileError(path, ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

FileError::FileError(const std::string& path, int error_number)
    : std::runtime_error(Describe(path, std::strerror(error_number))),
      error_number_(error_number) {}

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error(Describe(path, reason)) {}

int WriteOps::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}
ssize_t WriteOps::Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
int WriteOps::Sync(int fd) { return ::fsync(fd); }
int WriteOps::Close(int fd) { return ::close(fd); }
int WriteOps::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int WriteOps::Truncate(int fd, off_t size) { return ::ftruncate(fd, size); }

WriteOps& DefaultWriteOps() {
    static WriteOps ops;
    return ops;
}

FolderLock::FolderLock(const std::string& path)
    : fd_(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool AnythingAt(const std::string& path) {
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError(path, errno);
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw FileError(path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    std::string bytes;
    try {
        if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileError(path, errno);
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        // A file too big for the memory at hand fails as any other read does.
        ::close(fd);
        throw FileError(path, ENOMEM);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return bytes;
}

void CreateEmptyFile(const std::string& path, WriteOps& ops) {
    const int fd = ops.Open(path, O_WRONLY | O_CREAT | O_EXCL, kNewFileMode);
    if (fd < 0) throw FileError(path, errno);
    ops.Close(fd);
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes, WriteOps& ops) {
    // A link (into a synced folder, say) stays a link: its target is what gets replaced.
    const std::string target = ResolveLinks(path);
    struct stat old = {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed) RefuseReadOnly(target, old);
    RemoveLeftoverTemps(target);

    // Created private, and opened up to the old file's mode once it is ours alone.
    const std::string temp = TempNameFor(target, ::getpid());
    const int fd = ops.Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kNewFileMode);
    if (fd < 0) throw FileError(path, errno);
    try {
        if (existed) TakeOverOwnerAndMode(fd, old, path);
        WriteAll(ops, fd, bytes, path);
        if (ops.Sync(fd) != 0) throw FileError(path, errno);
    } catch (...) {
        ops.Close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (ops.Close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw FileError(path, err);
    }
    if (ops.Rename(temp, target) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw FileError(path, err);
    }
    // Make the rename itself durable.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void AppendToFile(const std::string& path, const std::string& bytes, WriteOps& ops) {
    const int fd = ops.Open(path, O_WRONLY | O_APPEND, 0644);
    if (fd < 0) throw FileError(path, errno);
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ops.Close(fd);
        throw FileError(path, err);
    }
    try {
        RefuseReadOnly(path, st);
    } catch (...) {
        ops.Close(fd);
        throw;
    }
    try {
        WriteAll(ops, fd, bytes, path);
        if (ops.Sync(fd) != 0) throw FileError(path, errno);
    } catch (...) {
        ops.Truncate(fd, st.st_size);  // never leave half a record behind
        ops.Close(fd);
        throw;
    }
    if (ops.Close(fd) != 0) throw FileError(path, errno);
}

}  // namespace odp
