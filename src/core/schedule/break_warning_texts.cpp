// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schedule/break_warning_texts.h"

namespace odp {
namespace {

// 1: the singular; 2 to 4: the plural; 0 and from 5 on: the genitive plural.
std::string Counted(int n, const char* one, const char* few, const char* many) {
    const char* word = n == 1 ? one : (n >= 2 && n <= 4 ? few : many);
    return std::to_string(n) + " " + word;
}

}  // namespace

std::string CzechDuration(int seconds) {
    // The seconds split into whole minutes and a rest: 90 gives 1 and 30, so "1 minutu 30 sekund",
    // while 120 gives 2 and 0 and the seconds are left out. There is no step for hours.
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    // Only here may a zero be spoken: 0 gives "0 sekund", never an empty text.
    if (minutes == 0) return Counted(rest, "sekundu", "sekundy", "sekund");
    std::string text = Counted(minutes, "minutu", "minuty", "minut");
    if (rest != 0) text += " " + Counted(rest, "sekundu", "sekundy", "sekund");
    return text;
}

std::string WarningSummary(int seconds_left) {
    return "Přestávka za " + CzechDuration(seconds_left);
}

std::string PostponeText(int postpone_minutes) {
    return "Odložit o " + CzechDuration(postpone_minutes * 60);
}

std::string WarningBody(int postpone_minutes, int postpones_left) {
    // A count below zero reads like zero, so the body never offers a postpone that cannot be had.
    if (postpones_left <= 0) return "Odložit ji už nelze. Začít ji můžete i hned.";
    return "Můžete ji odložit o " + CzechDuration(postpone_minutes * 60) + " (ještě " +
           std::to_string(postpones_left) + "x), nebo začít hned.";
}

}  // namespace odp
