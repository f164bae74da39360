// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/break_window_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

std::string BreakWindowLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return {};
    return std::string(runtime) + "/odpocnik.lock";
}

bool BreakWindowOpen(const std::string& lock_path) {
    if (lock_path.empty()) return false;
    const int fd = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;  // no break window has run since the session began
    // Anyone holding the shared lock refuses the exclusive one.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

void HoldBreakWindowLock(const std::string& lock_path) {
    if (lock_path.empty()) return;
    // Close-on-exec: the sound helper must not keep the lock after the window has gone.
    const int fd = ::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // A scheduled start's look holds the exclusive lock only for a moment.
    if (::flock(fd, LOCK_SH) != 0) ::close(fd);
    // Deliberately left open: the lock lasts as long as the process.
}
