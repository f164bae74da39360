// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Naming a control for screen readers. Each window gives its names in one place of its own
// (screen_reader_names.cpp in its folder).
#include <QString>

#include "gui/window_layer.h"

class QComboBox;
class QWidget;

// Nothing for a control not built yet (a deferred page).
void NameForReader(QWidget* widget, const QString& name, const QString& description = QString());
// Some bridges hear a combo box by its text and the label that names it; its edit field and
// its drop-down list are objects of their own and need the name too.
void NameForReader(QComboBox* combo, const QString& name);
