// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole files as bytes, for the test fixtures: a missing file reads as empty.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace odp::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace odp::testing
