// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_test.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

// Overrides the desktop's own style and locale, so neither varies with the machine running the
// tests.
void InitGuiTests() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}
