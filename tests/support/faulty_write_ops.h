// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Write operations that fail where a test says, as a full disk, a refused permission or a
// killed process would.
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "core/files/file_io.h"

namespace odp::testing {

// Stands for the process being killed at that point: nothing after it runs.
struct Killed {};

// The `occurrence`-th call of `op` on a path containing `path_part` (0: every such call; an
// empty part: any path) fails with `error`, or kills the process there when `error` is -1.
// A write that fails lets `partial` bytes through first, when it has more, as a disk filling
// up part-way does. The path of a rename is "<from> <to>"; a close closes the file and then
// fails.
struct WriteFault {
    std::string op;  // "open", "write", "sync", "close" or "rename"
    std::string path_part;
    int occurrence = 0;
    int error = EIO;
    std::size_t partial = 0;
};

class FaultyWriteOps : public WriteOps {
public:
    explicit FaultyWriteOps(std::vector<WriteFault> faults) : faults_(std::move(faults)) {}

    int Open(const std::string& path, int flags, mode_t mode) override;
    ssize_t Write(int fd, const char* data, std::size_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;

    bool fired() const { return fired_; }  // whether any call failed

private:
    const WriteFault* Hit(const std::string& op, const std::string& path);
    int Fail(const WriteFault& fault);

    std::vector<WriteFault> faults_;
    std::map<const WriteFault*, int> seen_;
    std::map<int, std::string> paths_;
    bool partial_done_ = false;
    bool fired_ = false;
};

}  // namespace odp::testing
