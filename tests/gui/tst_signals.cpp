// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT reach the loop, not the middle of whatever runs when they come.
#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "app/end_on_signals.h"
#include "gui_test.h"

class SignalsTest : public GuiTest {
    Q_OBJECT
private slots:
    void eachSignalEndsAtTheNextTurnOfTheLoop_data() {
        AddRows<int>("number", {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}});
    }
    void eachSignalEndsAtTheNextTurnOfTheLoop() {
        QFETCH(int, number);
        QList<int> ended;
        const EndOnSignals watcher([&](int n) { ended << n; });
        ::raise(number);
        QVERIFY(ended.isEmpty());  // the handler that was running goes on undisturbed
        QTRY_COMPARE(ended, QList<int>{number});
    }

    // A message box runs a loop of its own; the signal is heard there too.
    void aSignalIsHeardInANestedLoop() {
        QList<int> ended;
        QEventLoop box;
        const EndOnSignals watcher([&](int n) {
            ended << n;
            box.quit();
        });
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QTimer::singleShot(5000, &box, &QEventLoop::quit);
        box.exec();
        QCOMPARE(ended, QList<int>{SIGTERM});
    }
};

QTEST_MAIN(SignalsTest)
#include "tst_signals.moc"
