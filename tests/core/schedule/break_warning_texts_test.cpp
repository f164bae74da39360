// SPDX-License-Identifier: GPL-3.0-or-later
// The warning's Czech: the form of each word follows the number before it.
#include "core/schedule/break_warning_texts.h"

#include <gtest/gtest.h>

namespace {

// Compares whole Czech sentences, so a wrong case ending, space or full stop fails. One takes the
// singular, 2 to 4 the plural in -y, 5 and more the bare stem, and 0 goes with the last group.
TEST(BreakWarningTexts, FitTheWordsToTheNumbers) {
    const struct {
        int seconds;
        const char* summary;
    } cases[] = {
        {1, "Přestávka za 1 sekundu"},
        {4, "Přestávka za 4 sekundy"},
        {5, "Přestávka za 5 sekund"},
        {10, "Přestávka za 10 sekund"},
        {30, "Přestávka za 30 sekund"},
        {60, "Přestávka za 1 minutu"},
        {90, "Přestávka za 1 minutu 30 sekund"},
        {120, "Přestávka za 2 minuty"},
        {123, "Přestávka za 2 minuty 3 sekundy"},
        {300, "Přestávka za 5 minut"},
        {600, "Přestávka za 10 minut"},
        {0, "Přestávka za 0 sekund"},
    };
    // A part that comes to zero is dropped: 120 reads as 2 minutes with no seconds, while 123
    // splits into 2 minutes and 3 seconds.
    for (const auto& c : cases) EXPECT_EQ(odp::WarningSummary(c.seconds), c.summary);

    EXPECT_EQ(odp::PostponeText(1), "Odložit o 1 minutu");
    EXPECT_EQ(odp::PostponeText(3), "Odložit o 3 minuty");
    EXPECT_EQ(odp::PostponeText(5), "Odložit o 5 minut");
    EXPECT_EQ(odp::PostponeText(60), "Odložit o 60 minut");
    // The arguments are the minutes of one postpone and the postpones left; with none left the
    // minutes vanish from the text.
    EXPECT_EQ(odp::WarningBody(5, 2), "Můžete ji odložit o 5 minut (ještě 2x), nebo začít hned.");
    EXPECT_EQ(odp::WarningBody(1, 1), "Můžete ji odložit o 1 minutu (ještě 1x), nebo začít hned.");
    EXPECT_EQ(odp::WarningBody(5, 0), "Odložit ji už nelze. Začít ji můžete i hned.");
}

}  // namespace
