// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence that runs while the main window is being created.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/diary/activities.h"
#include "core/files/settings.h"
#include "gui/main_window/Unit6.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/text_convert.h"
#include "platform/platform.h"

namespace {

void ListActivities(QComboBox* combo) {
    combo->clear();
    for (int32_t index = 0; index < odp::kActivityCount; ++index) {
        combo->addItem(FromUtf8(odp::ActivityItem(index)));
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(QStringLiteral("- - - vyberte činnost - - -"));
}

}  // namespace

void TForm1::FormCreate() {
    state.StartTick = platform_.TickCount();
    PageControl1->setCurrentWidget(TabSheet1);
    // A step that fails ends the sequence; the window is shown all the same.
    startup_completed_ = Guarded([this] {
        // The log as start-up read it serves every step that asks about it.
        const std::string log = LoadSettingsAndRecords();
        // The tip and quote files are named from DataDir when they are drawn.
        // Close is already refused by the window flags and closeEvent, and the key preview
        // filter is in place from construction.

        deferred_.activities_listed = true;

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

std::string TForm1::LoadSettingsAndRecords() {
    state.LastExitUnauthorized = false;
    state.HoursToday = 0;

    const odp::Settings settings = odp::LoadSettings(paths_.settings_file, paths_.current_dir);
    state.DataDir = settings.DataDir;
    state.CoverScreens = settings.CoverScreens;
    session_.Configure(settings);
    if (settings.BreakLengthWasNegative) {
        platform_.ShowMessage(this, QStringLiteral("Délka přestávky \"prestavka\" nesmí být "
                                                   "záporná.\rPlatí výchozích 120 sekund."));
    }
    ApplyFormColour(settings.FormColour);

    return LoadRecords();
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

// The deferred pages get what the start-up sequence had for them, as it would have left them.
void TForm1::FillDeferredPages() {
    if (deferred_.summary) MNaposledy1->SetText(*deferred_.summary);
    if (deferred_.summary_grey) SetTextColour(MNaposledy1, odp::colours::kGrey);
    if (deferred_.activities_listed) ListActivities(ComboBox1);
    if (deferred_.notes_shown) FillNotesPage();
    if (deferred_.quote) MCitat->SetText(*deferred_.quote);
}
