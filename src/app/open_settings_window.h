// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Nastavení" with the user's own service manager, for the settings file a start
// of `executable` would read.
#include <string>

#include "app/app_layer.h"
#include "gui/settings_window/settings_window.h"

class QWidget;

// Modal; returns when the window is closed.
void ShowSettingsWindow(const std::string& executable, SettingsPage page, QWidget* parent);
