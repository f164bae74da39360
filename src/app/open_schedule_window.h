// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Rozvrh přestávek" with the user's own service manager, for the settings file
// a start of `executable` would read.
#include <string>

#include "app/app_layer.h"

class QWidget;

// Modal; returns when the window is closed.
void ShowScheduleWindow(const std::string& executable, QWidget* parent);
