// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_window/screen_reader_names.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "gui/report_window/Unit6a.h"
#include "gui/report_window/chart_page.h"
#include "gui/report_window/chart_view.h"
#include "gui/report_window/report_view.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/reader_names.h"

// Gives a screen reader Czech names for the report window's tabs and texts, and a name and
// descriptions for the chart page's controls; both functions only set properties on widgets that
// must already exist.
void NameReportWindow(TForm3& window) {
    // The pages' frame takes the focus when no page does.
    NameForReader(window.PageControl1, QStringLiteral("Stránky"));
    NameForReader(window.TabHistorie, QStringLiteral("Historie"));
    NameForReader(window.TabNapoveda, QStringLiteral("Nápověda"));
    NameForReader(window.TabStatistika, QStringLiteral("Statistika"));
    NameForReader(window.TabGraf, QStringLiteral("Graf"));
    // Each of these texts is given the name of its tab, so the reader says the same word on the
    // tab and inside it.
    NameForReader(window.MHistorie, QStringLiteral("Historie"));
    NameForReader(window.MNapoveda, QStringLiteral("Nápověda"));
    NameForReader(window.MStatistika, QStringLiteral("Statistika"));
}

void NameChartPage(ChartPage& page) {
    // The chart is painted as one widget and has no caption a reader could take a name from.
    NameForReader(page.View, QStringLiteral("Graf hodin běhu"));
    // The period buttons are named by their captions; the description says what they show.
    page.Days->setAccessibleDescription(QStringLiteral("Hodiny běhu po dnech"));
    page.Weeks->setAccessibleDescription(QStringLiteral("Hodiny běhu po týdnech"));
    page.Months->setAccessibleDescription(QStringLiteral("Hodiny běhu po měsících"));
    page.SaveButton->setAccessibleDescription(QStringLiteral("Uloží graf jako obrázek PNG"));
}
