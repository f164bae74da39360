// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/schedule_window/screen_reader_names.h"

#include <QLineEdit>

#include "gui/schedule_window/schedule_dialog.h"
#include "gui/widgets/reader_names.h"

// The check boxes and buttons are named by their captions, the status by its text.
void NameScheduleWindow(ScheduleDialog& window) {
    // The names and ranges are spoken words only and nothing here checks them, so a change to the
    // limits a field accepts must be made here too. The window's fields have to exist before this
    // runs.
    NameForReader(window.Interval, QStringLiteral("Interval"),
                  QStringLiteral("minut od konce přestávky, 10 až 240"));
    NameForReader(window.BreakLength, QStringLiteral("Délka přestávky"),
                  QStringLiteral("minut:sekund, 0:10 až 60:00"));
    NameForReader(window.LongestWait, QStringLiteral("Nejdelší čekání"),
                  QStringLiteral("minut, 1 až 240"));
    // The warning's field has only a unit beside it, so it borrows the caption of its check box as
    // its name.
    NameForReader(window.Warning, QStringLiteral("Upozornit předem"),
                  QStringLiteral("minut:sekund, 0:10 až 10:00"));
    NameForReader(window.Postpone, QStringLiteral("Odložit o"), QStringLiteral("minut, 1 až 60"));
    NameForReader(window.MostPostpones, QStringLiteral("Nejvýše odložit"),
                  QStringLiteral("krát, 0 až 10"));
}
