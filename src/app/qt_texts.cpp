// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallCzechQtTexts(QCoreApplication& app) {
    // The application owns the translator as its parent, so it stays alive while installed; after
    // a failed load it is deleted at once.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_cs"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
