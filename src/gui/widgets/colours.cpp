// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/colours.h"

#include <QPalette>
#include <QWidget>

// Converts between the settings' colours and Qt's, dropping alpha on the way back, and keeps a
// widget's text colour in its palette.
QColor ToQColor(odp::Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

odp::Rgb FromQColor(const QColor& c) {
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

void SetTextColour(QWidget* widget, odp::Rgb colour) {
    QPalette palette = widget->palette();
    // Both roles are set because labels draw with WindowText and text editors with Text;
    // TextColour reads the first.
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    palette.setColor(QPalette::Text, ToQColor(colour));
    widget->setPalette(palette);
}

odp::Rgb TextColour(const QWidget* widget) {
    return FromQColor(widget->palette().color(QPalette::WindowText));
}
