// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts and colours that tell the user at start where the day stands: greeting, break
// line and penalty, the hour-of-day reminder and the run-hours gauge. UTF-8; "\r" breaks a
// line of a hint.
#include <cstdint>
#include <string>

#include "core/files/settings.h"

namespace odp {

// The greeting on the first run of the day, otherwise the hours of running so far.
std::string Greeting(bool first_run_today, uint8_t hours_today);
std::string BreakLine(int32_t break_length);
std::string PenaltyLine(int32_t break_length);

// The break after an unauthorised exit: length times patience. A product beyond 32 bits
// stays at the largest (or smallest) 32-bit value rather than wrapping, so a penalty never
// turns into a short or negative break.
int32_t PenalisedBreakLength(int32_t break_length, uint8_t patience);

// The reminder for an hour of the day (0 to 23); empty for the hours without one.
std::string HourReminder(int hour);

struct GaugeLook {
    std::string hint;
    Rgb colour;
};
GaugeLook RunHoursGauge(uint8_t hours_today);

}  // namespace odp
