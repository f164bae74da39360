// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the warning before a scheduled break, the notification's and the program's
// own window's alike. UTF-8.
#include <string>

namespace odp {

inline constexpr char kBreakNowText[] = "Přestávka hned";

// "1 minutu", "2 minuty", "5 minut", "30 sekund", "1 minutu 30 sekund": the accusative after
// "za" and "o", the form that fits the number.
std::string CzechDuration(int seconds);
// "Přestávka za 1 minutu"
std::string WarningSummary(int seconds_left);
// "Odložit o 5 minut"
std::string PostponeText(int postpone_minutes);
// How the break can be moved, or that it can no longer be.
std::string WarningBody(int postpone_minutes, int postpones_left);

}  // namespace odp
