// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A start by the timer (--podle-rozvrhu): whether the break is to come now, after a wait if
// need be. Reads the settings file that a start would use and creates nothing; each step
// goes to the journal (standard error) with what the session told.
#include <functional>
#include <string>

#include "app/app_layer.h"

// A break the timer brings first warns, and the user may postpone it: `record_postpone`
// counts each postpone in the diary.
bool ScheduledBreakGoesAhead(const std::string& executable, const std::string& lock_path,
                             const std::function<void()>& record_postpone);
