// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One look at the session asks every source at once and waits for all of them until one
// shared moment: a service that hangs costs the look that moment, not its own timeout on
// top of the others'. Work a source does itself (reading /proc, decoding a long answer)
// stops there too.
#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "session/session_layer.h"

struct LookDeadline {
    using Clock = std::chrono::steady_clock;

    static LookDeadline In(std::chrono::milliseconds from_now) {
        return {Clock::now() + from_now, {}};
    }
    // On a clock of a test's own, which shows where a source stops without waiting for it.
    static LookDeadline On(std::function<Clock::time_point()> clock,
                           std::chrono::milliseconds from_now) {
        const Clock::time_point start = clock();
        return {start + from_now, std::move(clock)};
    }

    Clock::time_point Now() const { return clock ? clock() : Clock::now(); }
    // Never negative; 0 once passed.
    int RemainingMs() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - Now()).count();
        return static_cast<int>(std::max<decltype(left)>(0, left));
    }
    bool Passed() const { return Now() >= at; }

    Clock::time_point at;
    std::function<Clock::time_point()> clock;  // empty: the steady clock
};
