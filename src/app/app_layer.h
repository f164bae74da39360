// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every header of the composition root includes this one: nothing below it (a window, the
// session, the platform) may reach up into it.
#ifndef ODP_APP_LAYER
#error "A header of the composition root included below it: what it offers belongs in a lower layer"
#endif
