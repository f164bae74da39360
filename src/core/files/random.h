// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's one pseudo-random generator (a PCG32). The tip and quote draws re-seed it
// from the clock; the status remarks draw from it without seeding.
#include <cstdint>

namespace odp {

class RandomGenerator {
public:
    void Seed(uint32_t seed);
    uint32_t Next();
    // Uniform in 0 .. bound - 1; 0 for a bound of 0.
    uint32_t Below(uint32_t bound);

private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace odp
