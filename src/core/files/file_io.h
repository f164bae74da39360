// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File access for the data files. Reads refuse anything that is not a regular file (a FIFO
// would block the window). A file replaced whole goes through a temporary file in the same
// folder that is flushed and renamed over the old one, so a crash or a full disk leaves the
// old version or the new one, never a mix. The new version keeps what the user set on the
// old one: its permissions, owner and group, a link pointing at it, and being read-only.
#include <sys/types.h>

#include <stdexcept>
#include <string>

namespace odp {

// An input/output failure, carrying the system's reason in what().
class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, int error_number);
    FileError(const std::string& path, const std::string& reason);
    int error_number() const { return error_number_; }

private:
    int error_number_ = 0;
};

// The system calls a write goes through; tests replace them to inject faults.
class WriteOps {
public:
    virtual ~WriteOps() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const char* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Truncate(int fd, off_t size);
};
WriteOps& DefaultWriteOps();

// An exclusive lock on the folder that holds `path` for as long as it lives, so that the
// read-modify-write of files there by two processes runs one after the other. A lock on the
// folder rather than on a file: files there are replaced by renaming, and it leaves nothing
// behind. Quietly no lock where the folder cannot be opened or locked.
class FolderLock {
public:
    explicit FolderLock(const std::string& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// True when anything stands at `path`: a file, a folder, a link (one that leads nowhere too).
bool AnythingAt(const std::string& path);
// A file too big for the memory at hand throws FileError with ENOMEM.
std::string ReadFile(const std::string& path);
void CreateEmptyFile(const std::string& path, WriteOps& ops = DefaultWriteOps());
// A symbolic link is followed and the file it ends at is replaced. A file the user may not
// write is refused with EACCES (see RefuseReadOnly). Temporary files that killed runs left
// beside the file are removed first.
void ReplaceFileAtomically(const std::string& path, const std::string& bytes,
                           WriteOps& ops = DefaultWriteOps());
// Appends all of `bytes` or, on failure, cuts the file back to its old length and throws.
// A read-only file is refused as by ReplaceFileAtomically.
void AppendToFile(const std::string& path, const std::string& bytes,
                  WriteOps& ops = DefaultWriteOps());

}  // namespace odp
