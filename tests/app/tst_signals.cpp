// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT reach the loop, not the middle of whatever runs when they come.
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "app/end_on_signals.h"
#include "form_controls.h"
#include "form_fixture.h"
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

    // A logout while the end box is open: the box says the data are saved, so the notes are
    // saved before the signal ends the process; the exit still ends the run.
    void aSignalDuringTheAllowedExitWaitsForTheNotes_data() {
        AddRows<int>("number", {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}});
    }
    void aSignalDuringTheAllowedExitWaitsForTheNotes() {
        QFETCH(int, number);
        FormFixture f({{"aktualne.txt", "[1;Dnes]\r\nkoupit chleba\r\n"},
                       {"odpocnik.dat", ""},
                       {"statistika.odn", ""}});
        TForm1& form = f.Start(false);
        QByteArray notes_when_ended;
        QList<int> ended;
        EndOnSignals watcher([&](int n) {
            ended << n;
            notes_when_ended = f.ReadData(QStringLiteral("aktualne.txt"));
        });
        QObject::connect(&form, &TForm1::allowedExitBegun, &watcher, &EndOnSignals::Hold);
        QObject::connect(&form, &TForm1::allowedExitEnded, &watcher, &EndOnSignals::Release);
        MAktualne(form)->moveCursor(QTextCursor::End);
        MAktualne(form)->insertPlainText(QStringLiteral("a mléko\n"));
        f.Ticks(form.Session().Length());
        ComboBox1(form)->setCurrentIndex(0);
        // The box's own loop hears the signal, as a modal box would.
        f.platform.while_message_open = [&](const QString&) {
            ::raise(number);
            QTest::qWait(50);
            QVERIFY(ended.isEmpty());
        };
        f.platform.ExpectMessageMatching(QStringLiteral("Konec přestávky!.*"));
        form.StiskOK();
        QCOMPARE(ended, QList<int>{number});
        QVERIFY2(notes_when_ended.contains("a ml\xE9ko\r\n"), notes_when_ended.constData());
        QVERIFY(form.TerminationRequested());
    }

    // Nobody may be there to close the box the held work shows: the signal answers it, and
    // any box after it, so the work gets to its end.
    void aHeldSignalAnswersTheBoxesOfTheWork() {
        QList<int> ended;
        EndOnSignals watcher([&](int n) { ended << n; });
        watcher.Hold();
        QMessageBox first(QMessageBox::NoIcon, QStringLiteral("Odpočník"), QStringLiteral("1"));
        QMessageBox second(QMessageBox::NoIcon, QStringLiteral("Odpočník"), QStringLiteral("2"));
        // A box left open fails the test rather than hanging it.
        QTimer::singleShot(5000, &first, &QDialog::accept);
        QTimer::singleShot(5000, &second, &QDialog::accept);
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QCOMPARE(first.exec(), int(QDialog::Rejected));
        QCOMPARE(second.exec(), int(QDialog::Rejected));
        QVERIFY(ended.isEmpty());
        watcher.Release();
        QCOMPARE(ended, QList<int>{SIGTERM});
        // Boxes are the user's again.
        QMessageBox third(QMessageBox::NoIcon, QStringLiteral("Odpočník"), QStringLiteral("3"));
        QTimer::singleShot(0, &third, &QDialog::accept);
        QCOMPARE(third.exec(), int(QDialog::Accepted));
    }

    // Held and released with no signal come: nothing ends then, and a later signal ends as
    // ever, so an exit that failed leaves the process able to end.
    void aReleaseWithNoSignalWaitingEndsNothing() {
        QList<int> ended;
        EndOnSignals watcher([&](int n) { ended << n; });
        watcher.Hold();
        watcher.Release();
        QTest::qWait(10);
        QVERIFY(ended.isEmpty());
        ::raise(SIGTERM);
        QTRY_COMPARE(ended, QList<int>{SIGTERM});
    }
};

QTEST_MAIN(SignalsTest)
#include "tst_signals.moc"
