// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt widgets window that repaints a label and a bar every second: what any Qt
// program of this size costs, for comparison with the real one.
//   bare_window [WHAT]   WHAT: which of title,label,bar change every second (all by default;
//                        "none" leaves the one-second timer alone with nothing to do)
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

// As the program's ReportStartupPhase: the process's CPU time and the wall-clock time.
void Phase(const char* name) {
    timespec cpu{};
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "phase=%s cpu_ns=%lld real_ns=%lld\n", name,
                 static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

}  // namespace

int main(int argc, char* argv[]) {
    Phase("main");
    QApplication app(argc, argv);
    Phase("application");
    const QStringList what =
        QString::fromLocal8Bit(argc > 1 ? argv[1] : "title,label,bar").split(QLatin1Char(','));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("02:00"), &window);
    auto* bar = new QProgressBar(&window);
    bar->setRange(0, 120);
    layout->addWidget(label);
    layout->addWidget(bar);
    window.resize(390, 282);
    Phase("window built");
    int seconds = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++seconds;
        if (what.contains(QStringLiteral("label"))) label->setText(QString::number(seconds));
        if (what.contains(QStringLiteral("bar"))) bar->setValue(seconds % 121);
        if (what.contains(QStringLiteral("title"))) window.setWindowTitle(QString::number(seconds));
    });
    timer.start(1000);
    struct Probe : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                Phase("first paint");
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                FILE* f = std::fopen("/proc/self/status", "r");
                char line[256];
                long rss = 0;
                while (f && std::fgets(line, sizeof line, f)) {
                    if (std::sscanf(line, "VmRSS: %ld", &rss) == 1) break;
                }
                if (f) std::fclose(f);
                std::fprintf(stderr, "shown_ns=%lld rss=%ld kB\n",
                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, rss);
                o->removeEventFilter(this);
            }
            return false;
        }
    } probe;
    window.installEventFilter(&probe);
    window.show();
    Phase("shown");
    return app.exec();
}
