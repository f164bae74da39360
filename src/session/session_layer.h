// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every header of the session facts includes this one: a window reaches the session only
// through the interfaces in src/platform, which the composition root fills.
#ifndef ODP_SESSION_LAYER
#error \
    "A session header included outside the session and the composition root: use an interface in src/platform"
#endif
