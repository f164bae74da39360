// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which screens the break covers beside the one its window stretches over.
#include <cstddef>
#include <optional>
#include <vector>

namespace odp {

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenArea&) const = default;
};

// The indexes into `screens` that get a cover, in order: every screen but the window's own
// (`own`, none when the window is on no listed screen), once per distinct area, since a
// mirrored screen shows what its twin shows, and none with an empty area. Nothing when the
// covers are switched off.
std::vector<std::size_t> ScreensToCover(const std::vector<ScreenArea>& screens,
                                        std::optional<std::size_t> own, bool cover_others);

}  // namespace odp
