// SPDX-License-Identifier: GPL-3.0-or-later
// Minutes-and-seconds text.
#include "core/break/format.h"

#include <gtest/gtest.h>

namespace {

// Feeds FormatMinSec a table of second counts and compares the text. Halves go to the even second
// (2.5 gives 00:02, 3.5 gives 00:04), minutes are not carried into hours, and a minus precedes the
// padded minutes.
TEST(FormatMinSec, Table) {
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"},    {5, "00:05"},     {59, "00:59"},
        {60, "01:00"},   {119, "01:59"},   {120, "02:00"},
        {600, "10:00"},  {5999, "99:59"},  {6000, "100:00"},
        {65.4, "01:05"}, {119.6, "02:00"}, {1.5, "00:02"},
        {2.5, "00:02"},  {0.5, "00:00"},   {3.5, "00:04"},
        {360, "06:00"},  {-1, "-00:01"},   {-5, "-00:05"},
        {-61, "-01:01"}, {620, "10:20"},   {2147483647.0, "35791394:07"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(odp::FormatMinSec(seconds), text) << seconds;
    }
}

}  // namespace
