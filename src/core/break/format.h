// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace odp {

// Seconds as the minutes-and-seconds text of every time display: 120 -> "02:00",
// 6000 -> "100:00". Rounds half to even. A negative count reads "-" and the text of its
// magnitude ("-00:05"), so a countdown that runs past zero stays legible.
std::string FormatMinSec(double seconds);

}  // namespace odp
