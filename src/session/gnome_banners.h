// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GNOME's do not disturb: the show-banners setting of its notifications, read through
// GSettings where it is stored. No Qt here: GIO uses Qt's "signals" as a name.
#include <optional>

#include "session/session_layer.h"

// Empty without the schema (a desktop that is not GNOME's and has not installed it).
std::optional<bool> BannersSwitchedOff();
