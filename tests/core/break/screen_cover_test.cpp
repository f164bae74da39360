// SPDX-License-Identifier: GPL-3.0-or-later
// Which screens the break covers beside its window's own.
#include "core/break/screen_cover.h"

#include <gtest/gtest.h>

namespace {

using odp::ScreenArea;
using Indexes = std::vector<std::size_t>;

// Checks which screen indexes ScreensToCover returns for a list of areas, the index of the
// window's own screen and the on switch. Areas are x, y, width and height; kRight begins at x
// 1280, where kLeft ends.
constexpr ScreenArea kLeft{0, 0, 1280, 800};
constexpr ScreenArea kRight{1280, 0, 1024, 768};
constexpr ScreenArea kAbove{0, -1080, 1920, 1080};

struct CoverCase {
    const char* name;
    std::vector<ScreenArea> screens;
    // With no value, or an index past the list, no screen counts as the window's own, so each
    // distinct one is covered.
    std::optional<std::size_t> own;
    bool on;
    // Compared in order, ascending. Of equal areas only the first index stays: {kLeft, kRight,
    // kRight} with own 0 gives {1}.
    Indexes covered;
};

TEST(ScreensToCover, EveryOtherScreenOnceAndOnlyWhenSwitchedOn) {
    const CoverCase cases[] = {
        {"one screen", {kLeft}, 0, true, {}},
        {"the other of two", {kLeft, kRight}, 0, true, {1}},
        {"own screen second", {kLeft, kRight}, 1, true, {0}},
        {"three, own in the middle", {kLeft, kRight, kAbove}, 1, true, {0, 2}},
        {"switched off", {kLeft, kRight, kAbove}, 0, false, {}},
        {"a mirror of the own screen", {kLeft, kLeft, kRight}, 0, true, {2}},
        {"two mirrors of another screen", {kLeft, kRight, kRight}, 0, true, {1}},
        {"an empty area", {kLeft, {1280, 0, 0, 0}, kRight}, 0, true, {2}},
        {"window on no listed screen", {kLeft, kRight}, std::nullopt, true, {0, 1}},
        {"own index out of range", {kLeft, kRight}, 5, true, {0, 1}},
        {"no screens", {}, std::nullopt, true, {}},
    };
    for (const CoverCase& c : cases) {
        EXPECT_EQ(odp::ScreensToCover(c.screens, c.own, c.on), c.covered) << c.name;
    }
}

}  // namespace
