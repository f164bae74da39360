// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/startup_texts.h"

#include <limits>

#include "core/break/format.h"

namespace odp {

std::string Greeting(bool first_run_today, uint8_t hours_today) {
    if (first_run_today) return "Vítej na první dnešní přestávce!";
    return "Doba běhu počítače: " + std::to_string(hours_today) + " hodin";
}

std::string BreakLine(int32_t break_length) {
    return "Přestávka nastavena na " + FormatMinSec(break_length) + " min, konec za:";
}

std::string PenaltyLine(int32_t break_length) {
    return "Za nepovolené ukončení navyšuji přestávku na " + FormatMinSec(break_length) +
           " min, zbývá:";
}

int32_t PenalisedBreakLength(int32_t break_length, uint8_t patience) {
    const int64_t product = int64_t{break_length} * patience;
    if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

std::string HourReminder(int hour) {
    switch (hour) {
        case 15:
            return "SVAČINA! Už jsi jedl?";
        case 17:
            return "CVIČIT! A pořádně, neflákat to!";
        case 18:
            return "VEČEŘE! Čím dřív se najíš, tím dřív usneš:)";
        case 20:
            return "DO KOUPELNY! Sprcha probere a osvěží!";
        case 21:
            return "SPÁT! Ráno moudřejší večera...";
        case 22:
            return "SPÁT!!! Chceš být zítra nevyspalý? Bude ti blbě!";
        default:
            return {};
    }
}

GaugeLook RunHoursGauge(uint8_t hours_today) {
    switch (hours_today) {
        case 1:
            return {"Po hodině je člověk celkem fit.\rPauza ale neuškodí!", colours::kGreen};
        case 2:
            return {"Už 2 hodiny - to to utíká, co?\rZacvič si aspoň!", colours::kGreen};
        case 3:
            return {"3 hodiny, už se pomalu dostavuje únava.\rDej si přestávku!", colours::kYellow};
        case 4:
            return {"4 hodiny je už dost\r(bolí už oči, trochu hlava, šíje)... 15 minut pauza!",
                    colours::kYellow};
        case 5:
            return {"5 hodin - končit, nemá to cenu!\r Bude ti zítra blbě!", colours::kRed};
        case 6:
            return {
                "6 hodin - zítra ti bude blbě\r(nechuť k jídlu, nevolnost, bolest hlavy, "
                "očí)...",
                colours::kRed};
        default:
            return {"Nepřeháněj to!!!\rNemá to cenu!", colours::kBlack};
    }
}

}  // namespace odp
