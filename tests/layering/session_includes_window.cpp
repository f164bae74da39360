// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the session sits below the windows.
#include "gui/main_window/Unit6.h"
