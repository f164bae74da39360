// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up texts: greeting, break and penalty lines, the penalty product, the reminder and
// the gauge table.
#include "core/diary/startup_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Holds the start-up texts to their exact wording and checks the product and tables behind them.
// Each test calls free functions with fixed inputs and compares the results with values written
// out here, so the tests share no state and can run in any order. Small input ranges are swept
// whole: 24 hours for the reminder, 256 counts for the gauge. The product has too many inputs for
// that, so its cases sit at zero and near both ends of int32_t.
TEST(StartupTexts, GreetingAndBreakLines) {
    // The first argument decides the text: with true, the 5 leaves no trace in it.
    EXPECT_EQ(odp::Greeting(true, 5), "Vítej na první dnešní přestávce!");
    EXPECT_EQ(odp::Greeting(false, 1), "Doba běhu počítače: 1 hodin");
    EXPECT_EQ(odp::Greeting(false, 0), "Doba běhu počítače: 0 hodin");
    EXPECT_EQ(odp::Greeting(false, 255), "Doba běhu počítače: 255 hodin");
    EXPECT_EQ(odp::BreakLine(120), "Přestávka nastavena na 02:00 min, konec za:");
    EXPECT_EQ(odp::PenaltyLine(360),
              "Za nepovolené ukončení navyšuji přestávku na 06:00 min, zbývá:");
    EXPECT_EQ(odp::PenaltyLine(0),
              "Za nepovolené ukončení navyšuji přestávku na 00:00 min, zbývá:");
}

TEST(StartupTexts, PenaltyProductStaysWithin32Bits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t length;
        uint8_t patience;
        int32_t result;
    };
    // 8421504 x 255 = 2147483520 still fits, 127 below the limit. One more unit of length makes
    // 2147483775, which is held at the maximum instead of wrapping. The minimum doubled is held at
    // the minimum in the same way.
    const Case cases[] = {
        {120, 3, 360},
        {120, 1, 120},
        {120, 0, 0},
        {0, 255, 0},
        {8421504, 255, 2147483520},
        {8421505, 255, kMax},
        {kMax, 2, kMax},
        {kMax / 255, 255, kMax / 255 * 255},
        {-10, 3, -30},
        {std::numeric_limits<int32_t>::min(), 2, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odp::PenalisedBreakLength(c.length, c.patience), c.result)
            << c.length << " x " << int(c.patience);
    }
}

TEST(StartupTexts, HourReminderOnlyForItsSixHours) {
    const std::pair<int, const char*> reminders[] = {
        {15, "SVAČINA! Už jsi jedl?"},
        {17, "CVIČIT! A pořádně, neflákat to!"},
        {18, "VEČEŘE! Čím dřív se najíš, tím dřív usneš:)"},
        {20, "DO KOUPELNY! Sprcha probere a osvěží!"},
        {21, "SPÁT! Ráno moudřejší večera..."},
        {22, "SPÁT!!! Chceš být zítra nevyspalý? Bude ti blbě!"},
    };
    for (int hour = 0; hour < 24; ++hour) {
        // Stays empty for the 18 hours without an entry, so the sweep also proves that those hours
        // give no reminder.
        std::string expected;
        for (const auto& [h, text] : reminders) {
            if (h == hour) expected = text;
        }
        EXPECT_EQ(odp::HourReminder(hour), expected) << hour;
    }
}

TEST(StartupTexts, GaugeHintAndColourForEveryCount) {
    const std::string too_much = "Nepřeháněj to!!!\rNemá to cenu!";
    const odp::GaugeLook table[] = {
        {too_much, odp::colours::kBlack},
        {"Po hodině je člověk celkem fit.\rPauza ale neuškodí!", odp::colours::kGreen},
        {"Už 2 hodiny - to to utíká, co?\rZacvič si aspoň!", odp::colours::kGreen},
        {"3 hodiny, už se pomalu dostavuje únava.\rDej si přestávku!", odp::colours::kYellow},
        {"4 hodiny je už dost\r(bolí už oči, trochu hlava, šíje)... 15 minut pauza!",
         odp::colours::kYellow},
        {"5 hodin - končit, nemá to cenu!\r Bude ti zítra blbě!", odp::colours::kRed},
        {"6 hodin - zítra ti bude blbě\r(nechuť k jídlu, nevolnost, bolest hlavy, očí)...",
         odp::colours::kRed},
    };
    // An int counter, since a uint8_t one would wrap from 255 to 0 and never end the loop.
    for (int hours = 0; hours < 256; ++hours) {
        const auto look = odp::RunHoursGauge(static_cast<uint8_t>(hours));
        // Row 0 serves both ends: count 0 and counts 7 to 255 share the black warning.
        const auto& expected = hours < 7 ? table[hours] : table[0];
        EXPECT_EQ(look.hint, expected.hint) << hours;
        EXPECT_TRUE(look.colour == expected.colour) << hours;
    }
}

}  // namespace
