// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/first_paint_probe.h"

#include <QEvent>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

// Measures start-up for the benchmark, writing to standard error only when ODPOCNIK_REPORT_SHOWN
// is set and not empty. An event filter on the window waits for the first paint event, prints a
// phase line and then the time and resident memory, and removes itself. The phase reports stand on
// their own and can be called before any window exists.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            timespec now{};
            // Taken before /proc is read and anything is printed, so that work is not counted in
            // the time.
            clock_gettime(CLOCK_REALTIME, &now);
            QFile status(QStringLiteral("/proc/self/status"));
            QByteArray rss;
            if (status.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : status.readAll().split('\n')) {
                    // "VmRSS:" is six characters, so mid(6) keeps the amount with its unit and
                    // trimmed() drops the padding. If the file cannot be opened, the line ends in
                    // an empty rss=.
                    if (line.startsWith("VmRSS:")) rss = line.mid(6).trimmed();
                }
            }
            ReportStartupPhase("first paint");
            std::fprintf(stderr, "shown_ns=%lld rss=%s\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                         rss.constData());
            std::fflush(stderr);
            // deleteLater() takes effect only back in the event loop; without this removal a
            // second paint before then would be reported too.
            watched->removeEventFilter(this);
            deleteLater();
        }
        // The paint event goes on to the window, which still has to draw itself.
        return false;
    }
};

}  // namespace

void ReportFirstPaintWhenAsked(QWidget* window) {
    if (qEnvironmentVariableIsEmpty("ODPOCNIK_REPORT_SHOWN")) return;
    // The window is the probe's parent, so a window that is never painted deletes it.
    window->installEventFilter(new FirstPaintProbe(window));
}

void ReportStartupPhase(const char* name) {
    // Read once, at the first call; a later change of the variable has no effect.
    static const bool asked = !qEnvironmentVariableIsEmpty("ODPOCNIK_REPORT_SHOWN");
    if (!asked) return;
    timespec cpu{};
    timespec now{};
    // Processor time of all threads together, so work on a second thread counts here too and can
    // make this grow faster than the real time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "phase=%s cpu_ns=%lld real_ns=%lld\n", name,
                 static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}
