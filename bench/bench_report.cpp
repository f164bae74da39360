// SPDX-License-Identifier: GPL-3.0-or-later
// How long the report window takes to build its texts and its charts and to open (created,
// shown and painted, the chart page included), how much heap it holds open, and how long the
// unauthorised-exit count takes to read and count, for a diary of 10, 50 and 100 years of
// daily use.
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench_app.h"
#include "bench_log.h"
#include "bench_timing.h"
#include "core/diary/chart.h"
#include "core/diary/report.h"
#include "core/files/file_io.h"
#include "czech_report_locale.h"
#include "gui/report_window/Unit6a.h"
#include "gui/report_window/report_view.h"
#include "platform/qt/qt_platform.h"

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

}  // namespace

int main(int argc, char* argv[]) {
    BenchApplication app(argc, argv);
    QtPlatform platform;
    const odp::testing::CzechReportLocale czech;
    QTemporaryDir dir;
    const std::string data_dir = dir.path().toStdString() + "/";

    std::printf("%-6s %9s %10s %13s %13s %10s %12s %14s %11s\n", "years", "day lines", "log bytes",
                "texts (core)", "charts (core)", "open", "open goal", "heap held", "exit count");
    for (int years : {10, 50, 100}) {
        const int days = years * 365;
        const std::string log = MakeLog(days);
        QFile file(dir.filePath(QStringLiteral("statistika.odn")));
        file.open(QIODevice::WriteOnly);
        file.write(log.data(), qint64(log.size()));
        file.close();

        std::size_t text_size = 0;
        const double core_ms = TimeMs([&] {
            auto texts = odp::BuildReportTexts(log, czech, platform.TickCount(), {});
            text_size = texts ? texts->history.size() + texts->statistics.size() : 0;
        });
        // The chart at the opening: what it keeps of the day lines the texts were read from,
        // and the last days; the weeks and the months when first chosen.
        const auto day_lines = odp::ReadDayLines(log);
        std::vector<odp::ChartDay> chart_days;
        const double chart_ms = TimeMs([&] {
            chart_days = odp::ChartDays(*day_lines);
            odp::BuildChart(chart_days, odp::ChartPeriod::kDays, czech);
        });
        const double weeks_ms =
            TimeMs([&] { odp::BuildChart(chart_days, odp::ChartPeriod::kWeeks, czech); });
        const double months_ms =
            TimeMs([&] { odp::BuildChart(chart_days, odp::ChartPeriod::kMonths, czech); });
        // The whole opening of the window: reading the log, building the texts, putting them
        // into the memos, and showing and painting the history page. The heap it holds is
        // measured while it is open.
        int history_lines = 0;
        std::size_t held = 0;
        const double open_ms = TimeMs(
            [&] {
                const std::size_t before = HeapInUse();
                TForm3 window(platform, data_dir, nullptr);
                window.show();
                QApplication::processEvents();
                window.grab();
                history_lines = window.MHistorie->lineCount();
                held = HeapInUse() - before;
            },
            3);
        // For comparison, the same texts in the plain-text memos the window used before.
        double memo_ms = 0;
        std::size_t memo_held = 0;
        if (years <= 10) {
            const auto texts = odp::BuildReportTexts(log, czech, platform.TickCount(), {});
            memo_ms = TimeMs(
                [&] {
                    const std::size_t before = HeapInUse();
                    QWidget window;
                    auto* history = new QPlainTextEdit(&window);
                    auto* statistics = new QPlainTextEdit(&window);
                    history->setPlainText(QString::fromStdString(texts->history));
                    statistics->setPlainText(QString::fromStdString(texts->statistics));
                    window.show();
                    QApplication::processEvents();
                    window.grab();
                    memo_held = HeapInUse() - before;
                },
                1);
        }
        odp::ExitCount count;
        const double count_ms = TimeMs([&] {
            count = odp::CountUnauthorisedExits(odp::ReadFile(data_dir + "statistika.odn"));
        });
        std::printf("%-6d %9d %10zu %10.1f ms %10.1f ms %7.1f ms %9s ms %7.1f x log %8.2f ms\n",
                    years, days, log.size(), core_ms, chart_ms, open_ms,
                    years <= 10    ? "<= 50"
                    : years >= 100 ? "< 60"
                                   : "-",
                    double(held) / double(log.size()), count_ms);
        std::printf(
            "       texts %zu bytes (%.1f x log), %d history lines, heap held %.2f x texts; %s\n",
            text_size, double(text_size) / double(log.size()), history_lines,
            double(held) / double(text_size), odp::UnauthorisedExitMessage(count).c_str());
        std::printf("       chart by weeks %.1f ms, by months %.1f ms (built when first chosen)\n",
                    weeks_ms, months_ms);
        if (memo_ms > 0) {
            std::printf(
                "       (the same texts in two QPlainTextEdit memos: open %.1f ms, heap "
                "held %.2f x texts)\n",
                memo_ms, double(memo_held) / double(text_size));
        }
    }
    return 0;
}
