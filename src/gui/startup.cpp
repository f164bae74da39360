// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence that runs while the main window is being created.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/activities.h"
#include "core/settings.h"
#include "gui/Unit6.h"
#include "gui/text_convert.h"
#include "gui/widgets.h"
#include "platform/platform.h"

void TForm1::FormCreate() {
    state.StartTick = platform_.TickCount();
    PageControl1->setCurrentWidget(TabSheet1);
    // A step that fails ends the sequence; the window is shown all the same.
    startup_completed_ = Guarded([this] {
        // The log as start-up read it serves every step that asks about it.
        const std::string log = LoadSettingsAndRecords(MNaposledy1);
        // The tip and quote files are named from DataDir when they are drawn.
        // Close is already refused by the window flags and closeEvent, and the key preview
        // filter is in place from construction.

        ComboBox1->clear();
        for (int32_t index = 0; index < odp::kActivityCount; ++index) {
            ComboBox1->addItem(FromUtf8(odp::ActivityItem(index)));
        }
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QStringLiteral("- - - vyberte činnost - - -"));

        LDatum->setText(FormatDateLine(platform_.Now()));
        ShowStartupTexts(log);
        ShowBreak(session_.Begin());
        ShowHourReminder();
        ShowNotesAtStart();
        ShowTipAndQuoteAtStart();
        ShowRunHoursGauge();
        GreyFirstRunOfDay(log);
        ProgressBar1->SetBarColour(odp::colours::kGrey);
        Button1->setEnabled(false);
        OpenMusicAtStart();
    });
}

std::string TForm1::LoadSettingsAndRecords(Memo* summary) {
    state.LastExitUnauthorized = false;
    state.HoursToday = 0;

    const odp::Settings settings = odp::LoadSettings(paths_.settings_file, paths_.current_dir);
    state.DataDir = settings.DataDir;
    session_.Configure(settings);
    if (settings.BreakLengthWasNegative) {
        platform_.ShowMessage(this, QStringLiteral("Délka přestávky \"prestavka\" nesmí být "
                                                   "záporná.\rPlatí výchozích 120 sekund."));
    }
    ApplyFormColour(settings.FormColour);

    return LoadRecords(summary);
}

void TForm1::ApplyFormColour(odp::Rgb colour) {
    QPalette page_palette;
    page_palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    centralWidget()->setPalette(palette);
    // The pages keep the ordinary face colour.
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3}) page->setPalette(page_palette);
}
