// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Both windows are designed at 120 pixels per inch and scale with the screen. The design's
// fonts are Windows fonts; each family list falls back to a close, installed family.
#include <QFont>
#include <QStringList>

#include "gui/window_layer.h"

// Design pixels in the screen's pixels.
int Px(double design_pixels);
QFont DesignFont(const QStringList& families, double pixel_size);

inline const QStringList kSansSerif{"MS Sans Serif", "DejaVu Sans", "Liberation Sans",
                                    "Sans Serif"};
inline const QStringList kDisplay{"Grenet", "DejaVu Sans", "Liberation Sans", "Sans Serif"};
inline const QStringList kSerif{"Georgia", "DejaVu Serif", "Liberation Serif", "Serif"};
inline const QStringList kArial{"Arial", "Liberation Sans", "DejaVu Sans", "Sans Serif"};
// Columns and bars line up only in a monospaced font.
inline const QStringList kMonospace{"Courier", "DejaVu Sans Mono", "Liberation Mono", "Monospace"};
