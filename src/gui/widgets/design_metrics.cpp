// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/design_metrics.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <algorithm>

int Px(double design_pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return qRound(design_pixels * (dpi > 0 ? dpi / 120.0 : 0.8));
}

namespace {

// The first of `families` that is installed, alone, when one is: the design's Windows
// families are seldom installed, and Qt would look each of them up through fontconfig's
// substitutes at every new size and style before reaching the family that draws anyway.
QStringList InstalledFamily(const QStringList& families) {
    static QHash<QStringList, QStringList> resolved;
    const auto found = resolved.constFind(families);
    if (found != resolved.cend()) return *found;
    const QStringList installed = QFontDatabase::families();
    QStringList result = families;
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            result = QStringList{family};
            break;
        }
    }
    resolved.insert(families, result);
    return result;
}

}  // namespace

QFont DesignFont(const QStringList& families, double pixel_size) {
    QFont font;
    font.setFamilies(InstalledFamily(families));
    font.setPixelSize(std::max(1, Px(pixel_size)));
    return font;
}
