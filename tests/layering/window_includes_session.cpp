// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a window reaches the session only through src/platform. The header is
// one that needs nothing the windows lack (most need Qt D-Bus, and stop at that already).
#include "session/look_deadline.h"
