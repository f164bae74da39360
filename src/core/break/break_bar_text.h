// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of the break bar. The text moves on once a minute of the bar,
// not with every second: a reader that speaks every change would otherwise never stop.
#include <cstdint>
#include <string>

#include "core/break/break_session.h"

namespace odp {

// While counting, the time left when the bar last passed a whole minute since it started
// filling ("zbývá 01:57" for the first minute of a 117-second break, then "zbývá 00:57");
// while the user is away the break is interrupted; once it is over it says so.
std::string BreakBarText(BreakPhase phase, int32_t elapsed, int32_t length);
// The same to the second, for a listener who asks ("zbývá 01:23"): asked once, not heard on
// every change.
std::string BreakTimeLeftText(BreakPhase phase, int32_t elapsed, int32_t length);

}  // namespace odp
