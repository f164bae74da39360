// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/break/screen_cover.h"

#include <algorithm>

namespace odp {

// Walks the screens in order and picks each one whose area is not filled yet. The window's own
// area counts as filled from the start, so its screen and any mirror of it drop out by the same
// comparison.
std::vector<std::size_t> ScreensToCover(const std::vector<ScreenArea>& screens,
                                        std::optional<std::size_t> own, bool cover_others) {
    std::vector<std::size_t> chosen;
    if (!cover_others) return chosen;
    std::vector<ScreenArea> shown;  // areas the window or a cover already fills
    if (own && *own < screens.size()) shown.push_back(screens[*own]);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const ScreenArea& area = screens[i];
        if (area.width <= 0 || area.height <= 0) continue;
        if (std::find(shown.begin(), shown.end(), area) != shown.end()) continue;
        shown.push_back(area);
        chosen.push_back(i);
    }
    return chosen;
}

}  // namespace odp
