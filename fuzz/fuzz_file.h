// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readers that take a path get the fuzzer's bytes through one scratch file per process.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline const std::string& ScratchPath() {
    static const std::string path = [] {
        // tools/fuzz points TMPDIR at its own scratch folder, which it removes afterwards:
        // libFuzzer ends a timed run without running atexit handlers.
        const char* tmp = std::getenv("TMPDIR");
        std::string name =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/odp-fuzz-XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd < 0) std::abort();
        ::close(fd);
        std::atexit([] { ::unlink(ScratchPath().c_str()); });
        return name;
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
