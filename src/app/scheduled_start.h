// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A start by the timer (--podle-rozvrhu): whether the break is to come now, after a wait if
// need be, a warning and the postpones the user asks for. Reads the settings file that a
// start would use and writes nothing but a postpone's count; each step goes to the journal
// (standard error) with what the session told.
#include <string>

#include "app/app_layer.h"

// A break the timer brings warns first, and the user may postpone it: each postpone is
// counted in the data folder.
bool ScheduledBreakGoesAhead(const std::string& executable, const std::string& lock_path);
