// SPDX-License-Identifier: GPL-3.0-or-later
// The report window's commands and the count of unauthorised exits.
#include <QTabWidget>

#include "core/diary/report.h"
#include "core/files/data_files.h"
#include "core/files/file_io.h"
#include "gui/main_window/Unit6.h"
#include "gui/report_window/Unit6a.h"
#include "gui/widgets/text_convert.h"
#include "platform/platform.h"

// The window is made once, on first use; later commands show the same window with the
// texts of its creation and only change the page.
void TForm1::ShowReportPage(ReportPage page) {
    if (!report_window_) report_window_ = new TForm3(platform_, state.DataDir, this);
    TForm3* window = report_window_;
    window->show();
    platform_.BringToFront(window);
    window->PageControl1->setCurrentWidget(window->*page);
}

void TForm1::HistorieClick() { ShowReportPage(&TForm3::TabHistorie); }

void TForm1::Statistika2Click() { ShowReportPage(&TForm3::TabStatistika); }

void TForm1::Help1Click() { ShowReportPage(&TForm3::TabNapoveda); }

void TForm1::Graf1Click() { ShowReportPage(&TForm3::TabGraf); }

void TForm1::NepovoleneClick() {
    Guarded([this] {
        const std::string log = odp::ReadFile(state.DataDir + odp::kLogFileName);
        platform_.ShowMessage(
            this, FromUtf8(odp::UnauthorisedExitMessage(odp::CountUnauthorisedExits(log))));
    });
}
