// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings' colours on widgets: the window colour, the text colour of a label or memo.
#include <QColor>

#include "core/files/settings.h"
#include "gui/window_layer.h"

class QWidget;

QColor ToQColor(odp::Rgb rgb);
odp::Rgb FromQColor(const QColor& colour);

// The font (text) colour of a label or memo.
void SetTextColour(QWidget* widget, odp::Rgb colour);
odp::Rgb TextColour(const QWidget* widget);
