// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/break_window_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// A runtime folder that others may write to (the variable set to /tmp by hand, or kept by
// `su` from another user) would let them put a FIFO or a lock of theirs in the lock's place.
bool IsPrivateFolder(const char* folder) {
    struct stat st = {};
    return ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0777) == 0700;
}

// The lock file, opened without waiting (a FIFO would wait for a writer) and without
// following a link; -1 unless it is a regular file of the user's.
int OpenLockFile(const std::string& lock_path, int flags) {
    const int fd = ::open(lock_path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string BreakWindowLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/' || !IsPrivateFolder(runtime)) return {};
    return std::string(runtime) + "/odpocnik.lock";
}

bool BreakWindowOpen(const std::string& lock_path) {
    if (lock_path.empty()) return false;
    const int fd = OpenLockFile(lock_path, O_RDONLY);
    if (fd < 0) return false;  // no break window has run since the session began
    // Anyone holding the shared lock refuses the exclusive one.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

void HoldBreakWindowLock(const std::string& lock_path) {
    if (lock_path.empty()) return;
    // Close-on-exec: the sound helper must not keep the lock after the window has gone.
    const int fd = OpenLockFile(lock_path, O_RDONLY | O_CREAT);
    if (fd < 0) return;
    // A scheduled start's look holds the exclusive lock only for a moment.
    if (::flock(fd, LOCK_SH) != 0) ::close(fd);
    // Deliberately left open: the lock lasts as long as the process.
}
