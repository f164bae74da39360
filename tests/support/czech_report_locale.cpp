// SPDX-License-Identifier: GPL-3.0-or-later
#include "czech_report_locale.h"

namespace odp::testing {

namespace {

// Gives reports fixed Czech day names, with weekdays counted from 1 for Monday to 7 for Sunday;
// the range check keeps the index inside the table, so 0 or 8 gives an empty string.
std::string DayName(const char* const (&names)[7], int weekday) {
    return weekday >= 1 && weekday <= 7 ? names[weekday - 1] : "";
}

}  // namespace

std::string CzechReportLocale::ShortDayName(int weekday) const {
    static const char* const names[] = {"po", "út", "st", "čt", "pá", "so", "ne"};
    return DayName(names, weekday);
}

std::string CzechReportLocale::FullDayName(int weekday) const {
    static const char* const names[] = {"pondělí", "úterý",  "středa", "čtvrtek",
                                        "pátek",   "sobota", "neděle"};
    return DayName(names, weekday);
}

}  // namespace odp::testing
