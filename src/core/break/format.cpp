// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/break/format.h"

#include <cmath>
#include <cstdint>

namespace odp {

// Rounds to whole seconds, sets the sign aside and splits the magnitude into minutes and seconds:
// 59.5 becomes 60 and reads "01:00", while -0.4 rounds to zero and gets no minus.
std::string FormatMinSec(double seconds) {
    if (std::isnan(seconds)) seconds = 0;
    double rounded = std::nearbyint(seconds);  // the default rounding mode: half to even
    // Casting an infinity or a huge double to int64_t is undefined, so both ends are clamped
    // first.
    constexpr double kLimit = 9.0e15;
    if (rounded > kLimit) rounded = kLimit;
    if (rounded < -kLimit) rounded = -kLimit;
    int64_t n = static_cast<int64_t>(rounded);
    std::string sign;
    if (n < 0) {
        sign = "-";
        n = -n;
    }
    const int64_t minutes = n / 60;
    const int64_t secs = n - 60 * minutes;
    std::string text = sign;
    if (minutes < 10) text += '0';
    text += std::to_string(minutes);
    text += ':';
    if (secs < 10) text += '0';
    text += std::to_string(secs);
    return text;
}

}  // namespace odp
