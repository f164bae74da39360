// SPDX-License-Identifier: GPL-3.0-or-later
// The diary at start and at exit: last-run file, statistics log, start-up texts and gauge.
#include <QLabel>

#include "core/diary/records.h"
#include "core/diary/startup_texts.h"
#include "core/files/data_files.h"
#include "core/files/file_io.h"
#include "gui/main_window/Unit6.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/text_convert.h"
#include "platform/platform.h"

namespace {

// The run-hours gauge is full at a working day.
constexpr int32_t kGaugeHours = 8;

std::string Today(const QDateTime& now) {
    const QDate date = now.date();
    return odp::DateKey(date.year(), date.month(), date.day());
}

// Hints and message boxes take "\r" as a line break; a tooltip wants "\n".
QString HintText(const std::string& text) {
    QString hint = FromUtf8(text);
    hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return hint;
}

// The rest of the start-up sequence does not run after a failure here; the window still
// comes up, so it says why and how to leave. Alt+F4 reports the failed recording and ends
// the program.
void ShowRecordsUnavailable(QLabel* greeting) {
    greeting->setText(QStringLiteral("Deník nelze otevřít. Program ukončíte klávesami Alt + F4."));
}

}  // namespace

std::string TForm1::LoadRecords() {
    try {
        const std::string last_run_path = state.DataDir + odp::kLastRunFileName;
        if (odp::CreateIfMissing(last_run_path)) {
            platform_.ShowMessage(this, QStringLiteral("Soubor odpocnik.dat vytvoren."));
        }
        const std::string line = odp::LastRunLine(odp::ReadFile(last_run_path));
        state.LastExitUnauthorized = odp::LastExitWasUnauthorized(line);
        const QString first_line = FromUtf8(odp::LastRunSummary(line));
        deferred_.summary = first_line;

        const QTime now = platform_.Now().time();
        state.StartTime = odp::TimeKey(now.hour(), now.minute());

        const std::string log_path = state.DataDir + odp::kLogFileName;
        if (odp::CreateIfMissing(log_path)) {
            platform_.ShowMessage(this, QStringLiteral("Soubor statistika.odn vytvoren."));
        }
        std::string log = odp::ReadFile(log_path);
        state.HoursToday = odp::HoursToday(log);
        const std::string runs = odp::RunsOfLastDay(log);
        if (!runs.empty()) deferred_.summary = first_line + QLatin1Char('\n') + FromUtf8(runs);
        return log;
    } catch (const odp::FileError&) {
        ShowRecordsUnavailable(LStart);
        throw;
    }
}

bool TForm1::IsFirstRunToday(std::string_view log) {
    return odp::IsFirstRunToday(log, Today(platform_.Now()));
}

void TForm1::RecordRun(int32_t index) {
    const odp::RunRecord record =
        odp::RecordRunInFiles(state.DataDir, index, Today(platform_.Now()), state.StartTime);
    // The tick count wraps at 32 bits; the difference taken in 32 bits survives the wrap.
    const uint32_t elapsed_ms = platform_.TickCount() - state.StartTick;
    const double elapsed = elapsed_ms / 1000.0;
    platform_.ShowMessage(this, FromUtf8(odp::EndMessage(record.digit, record.counted(), elapsed)));
}

void TForm1::ShowStartupTexts(std::string_view log) {
    const bool first_run = IsFirstRunToday(log);
    LStart->setText(FromUtf8(odp::Greeting(first_run, state.HoursToday)));
    MPrestavka->SetText(FromUtf8(odp::BreakLine(session_.Length())));
    // The first run of a day starts clean, whatever happened the day before.
    if (first_run || !state.LastExitUnauthorized) return;
    session_.LengthenForUnauthorisedExit();
    MPrestavka->SetText(FromUtf8(odp::PenaltyLine(session_.Length())));
}

void TForm1::ShowHourReminder() {
    MUpominka->SetText(FromUtf8(odp::HourReminder(platform_.Now().time().hour())));
}

void TForm1::ShowRunHoursGauge() {
    LHodin->setText(QString::number(state.HoursToday));
    ProgressBar2->ShowValues(state.HoursToday, kGaugeHours);
    const odp::GaugeLook look = odp::RunHoursGauge(state.HoursToday);
    ProgressBar2->setToolTip(HintText(look.hint));
    SetTextColour(LHodin, look.colour);
    ProgressBar2->SetBarColour(look.colour);
}

// On the first run of a day the gauge and the summary describe the last recorded day.
void TForm1::GreyFirstRunOfDay(std::string_view log) {
    if (!IsFirstRunToday(log)) return;
    SetTextColour(LHodin, odp::colours::kGrey);
    deferred_.summary_grey = true;
    ProgressBar2->SetBarColour(odp::colours::kGrey);
}
