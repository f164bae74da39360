// SPDX-License-Identifier: GPL-3.0-or-later
#include "faulty_write_ops.h"

namespace odp::testing {

// Passes file operations on to WriteOps unless Hit finds a fault for them; Fail then sets errno
// and returns -1, or throws Killed. Open notes the path of each descriptor, because Write, Sync
// and Close get only the number and faults are matched by path.
int FaultyWriteOps::Open(const std::string& path, int flags, mode_t mode) {
    if (const WriteFault* f = Hit("open", path)) return Fail(*f);
    const int fd = WriteOps::Open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    return fd;
}

ssize_t FaultyWriteOps::Write(int fd, const char* data, std::size_t size) {
    const WriteFault* f = Hit("write", paths_[fd]);
    if (f == nullptr) return WriteOps::Write(fd, data, size);
    if (f->partial > 0 && size > f->partial && !partial_done_) {
        partial_done_ = true;
        // With occurrence 1 and partial 4, a 10-byte write passes 4 bytes and the count returns to
        // 0, so the next write is number 1 again and fails.
        --seen_[f];  // the failure itself comes with the next call
        return WriteOps::Write(fd, data, f->partial);
    }
    return Fail(*f);
}

int FaultyWriteOps::Sync(int fd) {
    if (const WriteFault* f = Hit("sync", paths_[fd])) return Fail(*f);
    return WriteOps::Sync(fd);
}

int FaultyWriteOps::Close(int fd) {
    const WriteFault* f = Hit("close", paths_[fd]);
    // Closing for real first keeps the descriptor from leaking.
    const int result = WriteOps::Close(fd);
    return f != nullptr ? Fail(*f) : result;
}

int FaultyWriteOps::Rename(const std::string& from, const std::string& to) {
    if (const WriteFault* f = Hit("rename", from + " " + to)) return Fail(*f);
    return WriteOps::Rename(from, to);
}

const WriteFault* FaultyWriteOps::Hit(const std::string& op, const std::string& path) {
    for (const WriteFault& f : faults_) {
        if (f.op != op || path.find(f.path_part) == std::string::npos) continue;
        // Counts are kept per fault, by its address in faults_, so that vector must not change.
        const int n = ++seen_[&f];
        if (f.occurrence == 0 || f.occurrence == n) return &f;
    }
    return nullptr;
}

int FaultyWriteOps::Fail(const WriteFault& fault) {
    fired_ = true;
    if (fault.error == -1) throw Killed{};
    errno = fault.error;
    return -1;
}

}  // namespace odp::testing
