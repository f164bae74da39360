// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every header of the windows includes this one: a layer below the windows (the session,
// the platform) that reaches for a window stops here rather than linking one in by chance.
#ifndef ODP_WINDOWS_LAYER
#error \
    "A window's header included below the windows: link odpocnik_gui, or reach the window through an interface in src/platform"
#endif
