// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line drawn at random from a text file (the tips and the quotations).
#include <cstdint>
#include <string>

#include "core/files/random.h"

namespace odp {

// Counts the file's lines, re-seeds `generator` with `seed`, draws one line uniformly and
// reads the file again up to it. An empty file gives an empty text. The generator is seeded
// only once the file has been read, so a file that cannot be read leaves it untouched.
// Throws FileError with the system's reason when the file cannot be opened or read.
std::string PickRandomLine(const std::string& path, RandomGenerator& generator, uint32_t seed);

}  // namespace odp
