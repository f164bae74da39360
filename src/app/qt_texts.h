// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the file dialog, message box buttons, context menus) in Czech like the
// rest of the program, whatever the machine's locale: Qt's Czech catalogue from Debian's
// Qt translations (qt6-translations-l10n).
#include "app/app_layer.h"

class QCoreApplication;

// False when the catalogue is not installed; Qt's texts then stay English.
bool InstallCzechQtTexts(QCoreApplication& app);
