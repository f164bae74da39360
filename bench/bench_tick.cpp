// SPDX-License-Identifier: GPL-3.0-or-later
// What a second of the break costs: the main window is shown (on the X display when there is
// one, else offscreen) and left to count for real; prints the CPU time per tick and, per
// widget, how many paint events it got per second. The break has its default length, so the
// bar grows as in a real break; counting is measured for at most 100 s, before it ends.
// Prints figures; passes or fails on nothing.
//   bench_tick [SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/main_window/Unit6.h"
#include "gui/widgets/media_player_buttons.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/notes_editor.h"
#include "gui/widgets/progress_bar_ex.h"

namespace {

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window counts for real here, so the date line follows the wall clock.
class WallClockPlatform : public FakePlatform {
public:
    QDateTime Now() override { return QDateTime::currentDateTime(); }
};

class PaintCounter : public QObject {
public:
    explicit PaintCounter(const TForm1& form) {
        const std::pair<const QObject*, const char*> known[] = {
            {LDatum(form), "LDatum"},
            {LHodiny(form), "LHodiny"},
            {LStatus(form), "LStatus"},
            {LHodin(form), "LHodin"},
            {ProgressBar1(form), "ProgressBar1"},
            {ProgressBar2(form), "ProgressBar2"},
            {MAktualne(form), "MAktualne"},
            {Panel1(form), "Panel1"},
            {PageControl1(form), "PageControl1"},
            {Button1(form), "Button1"},
            {MediaPlayer1(form), "MediaPlayer1"},
            {&form, "TForm1"}};
        for (const auto& [object, name] : known) names_.insert(object, QString::fromLatin1(name));
    }
    QMap<QString, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints[NameOf(watched)];
        return false;
    }

private:
    QString NameOf(const QObject* object) const {
        if (const auto it = names_.find(object); it != names_.end()) return it.value();
        const QString own = QString::fromLatin1(object->metaObject()->className());
        return object->parent() ? NameOf(object->parent()) + QLatin1Char('/') + own : own;
    }
    QMap<const QObject*, QString> names_;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int seconds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100) : 20;
    WallClockPlatform platform;
    platform.quiet = true;
    FormFixture fixture(platform);
    fixture.WriteSettings("[Limity]\r\nprestavka=120\r\n");
    TForm1& form = fixture.Start();
    form.show();
    form.activateWindow();
    Wait(2000);  // past start-up and the first paints

    PaintCounter counter(form);
    app.installEventFilter(&counter);
    QElapsedTimer wall;
    wall.start();
    const double cpu_before = CpuMs();
    Wait(seconds * 1000);
    const double cpu = CpuMs() - cpu_before;
    const double took = double(wall.elapsed()) / 1000.0;
    app.removeEventFilter(&counter);

    std::printf("%.0f s of counting (%s): %.2f ms of CPU per second, %.0f ms per minute\n", took,
                qPrintable(QGuiApplication::platformName()), cpu / took, cpu / took * 60.0);
    std::printf("paint events per second:\n");
    for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it) {
        std::printf("  %6.2f  %s\n", it.value() / took, qPrintable(it.key()));
    }
    return 0;
}
