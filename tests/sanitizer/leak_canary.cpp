// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks on purpose from inside the event loop, where every handler of the program runs.
// The sanitizer build must report it: a leak suppression that matched the event loop's own
// libraries (glib's dispatcher, Qt's timers) would hide every leak of ours and this would pass
// silently. CTest looks for this function's name in the leak report.
#include <QCoreApplication>
#include <QTimer>

namespace {

int* volatile kept = nullptr;

[[gnu::noinline]] void LeakFromEventHandler() {
    kept = new int[7];
    kept = nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [&app] {
        LeakFromEventHandler();
        app.quit();
    });
    return app.exec();
}
