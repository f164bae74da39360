// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings_window/screen_reader_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "gui/settings_window/settings_window.h"
#include "gui/widgets/reader_names.h"

// The check boxes and buttons are named by their captions, the status by its text.
void NameSettingsWindow(SettingsWindow& window) {
    // The tab bar is named rather than the tab widget, since the bar is what takes the keyboard
    // focus. Pages is dereferenced here and the other members are passed as they stand, so this
    // must run after the four Build methods have created the widgets; until then the members are
    // null.
    NameForReader(window.Pages->tabBar(), QStringLiteral("Stránky nastavení"));
    // The third argument carries the unit and the accepted range. These limits are plain text,
    // separate from rules such as odp::kBreakField that ReadPages checks a field against, so a
    // changed limit has to be changed here as well.
    NameForReader(window.BreakLength, QStringLiteral("Délka přestávky"),
                  QStringLiteral("minut:sekund, 0:10 až 60:00. Jak dlouho přestávka trvá."));
    NameForReader(window.Extension, QStringLiteral("Návrat a penalizace"),
                  QStringLiteral("minut:sekund, 0:01 až 60:00. Za jak dlouho se opuštěné okno "
                                 "přestávky vrátí a o kolik se přestávka prodlouží."));
    NameForReader(window.NoticeInterval, QStringLiteral("Poznámky každých"),
                  QStringLiteral("sekund, 1 až 255"));
    NameForReader(window.Patience, QStringLiteral("Trpělivost"),
                  QStringLiteral("krát, 0 až 255. Kolikrát smíte okno přestávky opustit jen s "
                                 "varováním."));
    // The colour list and its preview get a name alone: there is no unit or range to tell.
    NameForReader(window.FormColour, QStringLiteral("Barva okna"));
    NameForReader(window.ColourPreview, QStringLiteral("Ukázka barvy"));
    NameForReader(window.Interval, QStringLiteral("Interval"),
                  QStringLiteral("minut od konce přestávky, 10 až 240"));
    NameForReader(window.LongestWait, QStringLiteral("Nejdelší čekání"),
                  QStringLiteral("minut, 1 až 240"));
    NameForReader(window.Warning, QStringLiteral("Upozornit předem"),
                  QStringLiteral("minut:sekund, 0:10 až 10:00"));
    NameForReader(window.Postpone, QStringLiteral("Odložit o"), QStringLiteral("minut, 1 až 60"));
    NameForReader(window.MostPostpones, QStringLiteral("Nejvýše odložit"),
                  QStringLiteral("krát, 0 až 10"));
    // Being read-only is said in words, so a listener knows why typing changes nothing.
    NameForReader(window.SettingsFile, QStringLiteral("Soubor nastavení"),
                  QStringLiteral("jen ke čtení"));
    NameForReader(window.DataFolder, QStringLiteral("Složka dat"), QStringLiteral("jen ke čtení"));
}
