// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timing for the benchmark programs.
#include <algorithm>
#include <chrono>
#include <functional>

// The best of a few runs, in milliseconds.
inline double TimeMs(const std::function<void()>& work, int runs = 3) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}
