// How long the report window takes to build its texts, and the unauthorised-exit count to
// read and count, for a diary of 10, 50 and 100 years of daily use. The times should grow
// in proportion to the log.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench_timing.h"
#include "core/file_io.h"
#include "core/report.h"
#include "gui/Unit6a.h"
#include "platform/qt_platform.h"

namespace {

class CzechNames : public odp::ReportLocale {
public:
    std::string ShortDayName(int weekday) const override {
        return QLocale().dayName(weekday, QLocale::ShortFormat).toStdString();
    }
    std::string FullDayName(int weekday) const override {
        return QLocale().dayName(weekday, QLocale::LongFormat).toStdString();
    }
    std::string DecimalSeparator() const override { return ","; }
};

// One day line a day from 1 January 2000, each with 1 to 24 activity digits.
std::string MakeLog(int days) {
    std::string log;
    log.reserve(static_cast<std::size_t>(days) * 32);
    auto date = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
    uint32_t random = 12345;
    char header[16];
    for (int i = 0; i < days; ++i, date += std::chrono::days{1}) {
        const std::chrono::year_month_day ymd{date};
        std::snprintf(header, sizeof header, "%02u%02u%02d 0815 ", unsigned(ymd.day()),
                      unsigned(ymd.month()), int(ymd.year()) % 100);
        log += "\r\n";
        log += header;
        random = random * 1103515245u + 12345u;
        const int digits = 1 + int((random >> 16) % 24);
        for (int d = 0; d < digits; ++d) {
            random = random * 1103515245u + 12345u;
            log += char('0' + (random >> 16) % 9);
        }
    }
    return log;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QtPlatform platform;
    QTemporaryDir dir;
    const std::string data_dir = dir.path().toStdString() + "/";

    std::printf("%-8s %10s %10s %14s %16s %12s\n", "years", "day lines", "log bytes",
                "texts (core)", "window (texts)", "exit count");
    for (int years : {10, 50, 100}) {
        const int days = years * 365;
        const std::string log = MakeLog(days);
        QFile file(dir.filePath(QStringLiteral("statistika.odn")));
        file.open(QIODevice::WriteOnly);
        file.write(log.data(), qint64(log.size()));
        file.close();

        std::size_t text_size = 0;
        const double core_ms = TimeMs([&] {
            auto texts = odp::BuildReportTexts(log, CzechNames(), platform.TickCount());
            text_size = texts ? texts->history.size() + texts->statistics.size() : 0;
        });
        // The whole creation of the window: reading the log, building the texts and putting
        // them into the memos.
        int history_lines = 0;
        const double window_ms = TimeMs(
            [&] {
                TForm3 window(platform, data_dir, nullptr);
                history_lines = window.MHistorie->blockCount();
            },
            1);
        odp::ExitCount count;
        const double count_ms = TimeMs([&] {
            count = odp::CountUnauthorisedExits(odp::ReadFile(data_dir + "statistika.odn"));
        });
        std::printf("%-8d %10d %10zu %11.1f ms %13.1f ms %9.2f ms\n", years, days, log.size(),
                    core_ms, window_ms, count_ms);
        std::printf("         texts %zu bytes, %d history lines; %s\n", text_size, history_lines,
                    odp::UnauthorisedExitMessage(count).c_str());
    }
    return 0;
}
