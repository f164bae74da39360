// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/break/break_bar_text.h"

#include <algorithm>

#include "core/break/format.h"

namespace odp {

std::string BreakBarText(BreakPhase phase, int32_t elapsed, int32_t length) {
    switch (phase) {
        case BreakPhase::Finished:
            return "přestávka skončila";
        case BreakPhase::Away:
            return "přestávka přerušena";
        case BreakPhase::Counting:
            break;
    }
    const int64_t whole = std::clamp<int64_t>(elapsed, 0, std::max<int32_t>(length, 0));
    const int64_t minute_start = whole - whole % 60;
    return "zbývá " + FormatMinSec(static_cast<double>(int64_t{length} - minute_start));
}

}  // namespace odp
