// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/random_line.h"

#include <algorithm>
#include <limits>

#include "core/files/file_io.h"
#include "core/files/text_lines.h"

namespace odp {

std::string PickRandomLine(const std::string& path, RandomGenerator& generator, uint32_t seed) {
    const std::size_t count = CountLines(ReadFile(path));
    generator.Seed(seed);
    const auto bound =
        static_cast<uint32_t>(std::min<std::size_t>(count, std::numeric_limits<uint32_t>::max()));
    const std::size_t wanted = std::size_t{generator.Below(bound)} + 1;

    // The file is read afresh; should it have shrunk meanwhile, its last line is taken.
    const std::string bytes = ReadFile(path);
    std::string result;
    std::size_t read = 0;
    ForEachLine(bytes, [&](std::string_view line) {
        result.assign(line);
        return ++read < wanted;
    });
    return result;
}

}  // namespace odp
