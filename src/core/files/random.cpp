// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/random.h"

namespace odp {

namespace {
// A 64-bit linear congruential state drives every draw: Next advances it and returns 32 bits
// scrambled from the value before the step, Below maps those draws to a range, and Seed restarts
// the sequence, so equal seeds replay equal draws.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

uint32_t RandomGenerator::Next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for this type, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

uint32_t RandomGenerator::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Rejection keeps the draw uniform.
    const uint32_t threshold = (0u - bound) % bound;
    // For a bound of 10 the threshold is 6, so draws 0 to 5 are repeated.
    for (;;) {
        const uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

}  // namespace odp
