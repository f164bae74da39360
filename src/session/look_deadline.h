// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One look at the session asks every source at once and waits for all of them until one
// shared moment: a service that hangs costs the look that moment, not its own timeout on
// top of the others'.
#include <algorithm>
#include <chrono>

#include "session/session_layer.h"

struct LookDeadline {
    using Clock = std::chrono::steady_clock;

    static LookDeadline In(std::chrono::milliseconds from_now) { return {Clock::now() + from_now}; }
    // Never negative; 0 once passed.
    int RemainingMs() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()).count();
        return static_cast<int>(std::max<decltype(left)>(0, left));
    }
    bool Passed() const { return Clock::now() >= at; }

    Clock::time_point at;
};
