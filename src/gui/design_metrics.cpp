// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/design_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

// Converts sizes laid out at 120 dpi to the primary screen's logical dpi, so 100 becomes 80 at 96
// dpi; fonts never fall below one pixel.
int Px(double design_pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return qRound(design_pixels * (dpi > 0 ? dpi / 120.0 : 0.8));
}

QFont DesignFont(const QStringList& families, double pixel_size) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(std::max(1, Px(pixel_size)));
    return font;
}
