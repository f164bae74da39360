#include "core/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace odp {
namespace {

std::string Describe(const std::string& path, const std::string& reason) {
    return "Soubor " + path + ": " + reason;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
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

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError(path, errno);
    struct stat st {};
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
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw FileError(path, err);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void CreateEmptyFile(const std::string& path, WriteOps& ops) {
    const int fd = ops.Open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) throw FileError(path, errno);
    ops.Close(fd);
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes, WriteOps& ops) {
    const std::string temp = FolderOf(path) + "." +
                             path.substr(path.rfind('/') == std::string::npos
                                             ? 0
                                             : path.rfind('/') + 1) +
                             ".tmp" + std::to_string(::getpid());
    const int fd = ops.Open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw FileError(path, errno);
    try {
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
    if (ops.Rename(temp, path) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw FileError(path, err);
    }
    // Make the rename itself durable.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void AppendToFile(const std::string& path, const std::string& bytes, WriteOps& ops) {
    const int fd = ops.Open(path, O_WRONLY | O_APPEND, 0644);
    if (fd < 0) throw FileError(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ops.Close(fd);
        throw FileError(path, err);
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
