#pragma once
// Readers that take a path get the fuzzer's bytes through one scratch file per process.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

inline const std::string& ScratchPath() {
    static const std::string path = [] {
        char name[] = "/tmp/odp-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        ::close(fd);
        std::atexit([] { ::unlink(ScratchPath().c_str()); });
        return std::string(name);
    }();
    return path;
}

// Puts `size` bytes into the scratch file and gives its path.
inline const std::string& WriteScratch(const uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

}  // namespace fuzz
