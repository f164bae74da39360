// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/break/break_bar_text.h"

#include <algorithm>

#include "core/break/format.h"

namespace odp {

namespace {

// The time left after `counted` seconds of the bar, or what the phase says instead.
std::string LeftText(BreakPhase phase, int64_t counted, int32_t length) {
    switch (phase) {
        case BreakPhase::Finished:
            return "přestávka skončila";
        case BreakPhase::Away:
            return "přestávka přerušena";
        case BreakPhase::Counting:
            break;
    }
    return "zbývá " + FormatMinSec(static_cast<double>(int64_t{length} - counted));
}

// The upper bound is kept at 0 or more, since clamp needs its bounds in order: 130 of 117 seconds
// gives 117, and a negative length gives 0.
int64_t Counted(int32_t elapsed, int32_t length) {
    return std::clamp<int64_t>(elapsed, 0, std::max<int32_t>(length, 0));
}

}  // namespace

std::string BreakBarText(BreakPhase phase, int32_t elapsed, int32_t length) {
    const int64_t whole = Counted(elapsed, length);
    // Drops the seconds of the unfinished minute: 75 of 117 seconds counts as 60, so 57 are left
    // and the text stays the same until 117.
    return LeftText(phase, whole - whole % 60, length);
}

std::string BreakTimeLeftText(BreakPhase phase, int32_t elapsed, int32_t length) {
    return LeftText(phase, Counted(elapsed, length), length);
}

}  // namespace odp
