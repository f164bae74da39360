// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with a statistics log of 100 years of daily use (36,500 day lines) against an
// empty one: the whole main window start (construct, show, settle), the diary's own reads at
// start, and one recorded exit. Prints figures; passes or fails on nothing.
#include <QApplication>
#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/diary/records.h"
#include "core/files/file_io.h"
#include "form_fixture.h"
#include "gui/main_window/Unit6.h"

namespace {

// One day line a day from 1 January 2000 on, 1 to 8 runs each.
QByteArray HundredYearLog() {
    QByteArray log;
    QDate day(2000, 1, 1);
    for (int i = 0; i < 36500; ++i, day = day.addDays(1)) {
        log += "\r\n" + day.toString(QStringLiteral("ddMMyy")).toLatin1() + " 0" +
               QByteArray::number(7 + i % 3) + "15 ";
        for (int run = 0; run <= i % 8; ++run) log += char('0' + (i + run) % 9);
    }
    return log;
}

// Median milliseconds of `runs` calls.
double Median(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void Measure(const char* name, const QByteArray& log) {
    FakePlatform platform;
    platform.quiet = true;
    platform.now = QDateTime(QDate(2100, 1, 2), QTime(10, 30));  // later than every day of the log
    FormFixture files(platform);
    const std::string data_dir = files.dataDir().toStdString();
    files.WriteSettings();
    files.WriteData(QStringLiteral("odpocnik.dat"), "081513");
    files.WriteData(QStringLiteral("statistika.odn"), log);
    files.WriteData(QStringLiteral("aktualne.txt"), "");
    const StartupPaths paths{files.settingsPath().toStdString(), files.dir.path().toStdString()};

    const double window = Median(15, [&] {
        TForm1 form(platform, paths);
        form.show();
        QApplication::processEvents();
        form.EndWithoutRecord();
    });
    const double reads = Median(50, [&] {
        const std::string bytes = odp::ReadFile(data_dir + odp::kLogFileName);
        volatile auto hours = odp::HoursToday(bytes);
        volatile auto runs = odp::RunsOfLastDay(bytes).size();
        // Start-up reads the log once and asks that copy whether today has a line: for the
        // greeting and again for the grey gauge.
        for (int i = 0; i < 2; ++i) {
            volatile bool first = odp::IsFirstRunToday(bytes, "020100");
            (void)first;
        }
        (void)hours;
        (void)runs;
    });
    const double exit = Median(15, [&] { odp::RecordRunInFiles(data_dir, 2, "020100", "1030"); });
    std::printf(
        "%-22s log %8lld bytes  window start %7.2f ms  diary reads %6.3f ms  "
        "recorded exit %6.2f ms\n",
        name, static_cast<long long>(log.size()), window, reads, exit);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Measure("empty log", {});
    Measure("100-year log (36,500)", HundredYearLog());
    return 0;
}
