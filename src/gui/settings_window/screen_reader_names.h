// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names and descriptions a screen reader is told of the window "Nastavení". Its fields
// sit in rows with their units, where no label is theirs alone: each is named here, with the
// sentence under it.
#include "gui/window_layer.h"

class SettingsWindow;

void NameSettingsWindow(SettingsWindow& window);
