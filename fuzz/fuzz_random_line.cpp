// SPDX-License-Identifier: GPL-3.0-or-later
// Tip and quotation files: the drawn line is always one of the file's lines.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/files/random_line.h"
#include "core/files/text_lines.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteScratch(data, size);
    odp::RandomGenerator generator;
    const uint32_t seed = static_cast<uint32_t>(size) * 2654435761u;
    const std::string line = odp::PickRandomLine(path, generator, seed);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = odp::SplitLines(bytes);
    bool found = lines.empty() && line.empty();
    for (const auto& l : lines) found = found || l == line;
    if (!found) std::abort();
    return 0;
}
