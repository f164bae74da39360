// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving for another application and coming back, driven through the handlers.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/run_timer.h"
#include "gui_test.h"

namespace {
QString Caption(const char* left) {
    return QStringLiteral("Odpočník:o)   - - - Aktivuji se za: ") + QString::fromUtf8(left) +
           QStringLiteral(" min - - -");
}
}  // namespace

class LeavingTest : public GuiTest {
    Q_OBJECT
private slots:
    // Every state against every event: which timers run afterwards and whether the
    // break was restarted.
    void stateTransitions_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("timer1");
        QTest::addColumn<bool>("timer2");
        QTest::addColumn<int>("secondsLeft");
        // Timer starts the event made: a timer that already runs is not started again, so
        // its next tick stays where it was.
        QTest::addColumn<int>("starts1");
        QTest::addColumn<int>("starts2");
        const struct {
            const char* name;
            const char* from;
            const char* event;
            bool timer1, timer2;
            int secondsLeft, starts1, starts2;
        } rows[] = {
            {"counting, tick", "counting", "tick1", true, false, 114, 0, 0},
            {"counting, deactivated", "counting", "deactivated", false, true, 30, 0, 1},
            {"counting, activated", "counting", "activated", true, false, 120, 0, 0},
            {"away, tick", "away", "tick2", false, true, 29, 0, 0},
            {"away, activated", "away", "activated", true, false, 120, 1, 0},
            {"away, deactivated", "away", "deactivated", false, true, 30, 0, 0},
            {"finished, deactivated", "finished", "deactivated", false, false, 0, 0, 0},
            {"finished, activated", "finished", "activated", false, false, 0, 0, 0},
        };
        for (const auto& r : rows) {
            QTest::newRow(r.name) << QString::fromLatin1(r.from) << QString::fromLatin1(r.event)
                                  << r.timer1 << r.timer2 << r.secondsLeft << r.starts1
                                  << r.starts2;
        }
    }
    void stateTransitions() {
        QFETCH(QString, from);
        QFETCH(QString, event);
        QFETCH(bool, timer1);
        QFETCH(bool, timer2);
        QFETCH(int, secondsLeft);
        QFETCH(int, starts1);
        QFETCH(int, starts2);
        FormFixture f;
        TForm1& form = f.Start();
        if (from == "counting") f.Ticks(5);
        if (from == "away") form.Deaktivace();
        if (from == "finished") f.Ticks(120);
        const qsizetype pauses_before = f.platform.music.calls.count(QStringLiteral("pause"));
        const int starts1_before = Timer1(form)->starts();
        const int starts2_before = Timer2(form)->starts();
        if (event == "tick1") f.Ticks(1);
        if (event == "tick2") f.Ticks2(1);
        if (event == "activated") form.Aktivace();
        if (event == "deactivated") form.Deaktivace();
        QCOMPARE(Timer1(form)->isActive(), timer1);
        QCOMPARE(Timer2(form)->isActive(), timer2);
        QCOMPARE(form.Session().SecondsLeft(), secondsLeft);
        QCOMPARE(Timer1(form)->starts() - starts1_before, starts1);
        QCOMPARE(Timer2(form)->starts() - starts2_before, starts2);
        QCOMPARE(f.platform.music.calls.count(QStringLiteral("pause")) - pauses_before,
                 event == "deactivated" ? 1 : 0);
        if (from == "finished") {
            QVERIFY(form.Session().Finished());
            QCOMPARE(LStatus(form)->text(),
                     QStringLiteral("Konec přestávky! Nyní můžete program ukončit..."));
        }
    }

    // A coarse timer may fire up to 5 % early, and 120 early ticks would end the break
    // seconds before its time.
    void bothCountdownsTickEverySecondAndNeverEarly() {
        FormFixture f;
        TForm1& form = f.Start();
        for (const RunTimer* timer : {Timer1(form), Timer2(form)}) {
            QCOMPARE(timer->interval(), 1000);
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        }
    }

    // The desktop reports the application inactive for a moment whenever the focus passes
    // between two of its own windows; such a blink is neither a departure nor a return.
    void aBlinkIsNoDeparture() {
        FormFixture f;
        TForm1& form = f.Start();
        f.Ticks(5);
        f.platform.SetApplicationActive(false);
        QVERIFY(LeavingGrace(form)->isActive());
        f.platform.SetApplicationActive(true);
        QVERIFY(!LeavingGrace(form)->isActive());  // nothing left to count as leaving
        QVERIFY(Timer1(form)->isActive());
        QVERIFY(!Timer2(form)->isActive());
        QCOMPARE(form.Session().Patience(), uint8_t{3});
        QVERIFY(ProgressBar1(form)->value() >= 5);  // the window's own timer may tick too
        QCOMPARE(form.Session().SecondsLeft() + ProgressBar1(form)->value(), 120);
    }

    // Inactivity that outlasts the grace is a departure; the activation that follows is a
    // return and starts the break over.
    void inactivityPastTheGraceIsADeparture() {
        FormFixture f;
        TForm1& form = f.Start();
        f.Ticks(5);
        f.platform.SetApplicationActive(false);
        QVERIFY(Timer1(form)->isActive());  // not at once
        QTRY_VERIFY(Timer2(form)->isActive());
        QVERIFY(!Timer1(form)->isActive());
        QCOMPARE(LStatus(form)->text(), QStringLiteral("Deaktivace programu. Jeste 3x a uvidíš!"));
        f.platform.SetApplicationActive(true);
        QVERIFY(Timer1(form)->isActive());
        QVERIFY(!Timer2(form)->isActive());
        QCOMPARE(form.Session().SecondsLeft(), 120);
        QCOMPARE(form.windowIconText(), QStringLiteral("Odpocnik:o)"));
    }

    // The attempt to come back, once granted, is a return like any other.
    void aGrantedAttemptReturns() {
        FormFixture f;
        f.WriteSettings("[Limity]\r\nobnoveni=2\r\n");
        TForm1& form = f.Start();
        f.platform.SetApplicationActive(false);
        QTRY_VERIFY(Timer2(form)->isActive());
        f.Ticks2(2);
        QCOMPARE(f.platform.bring_to_front, 1);
        QVERIFY(f.platform.ApplicationActive());
        QVERIFY(Timer1(form)->isActive());
        QVERIFY(!Timer2(form)->isActive());
    }

    void leavingAfter37SecondsWithTheDefaults() {
        FormFixture f;
        TForm1& form = f.Start();
        f.Ticks(37);
        form.Deaktivace();
        QCOMPARE(LStatus(form)->text(), QStringLiteral("Deaktivace programu. Jeste 3x a uvidíš!"));
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kRed);
        QVERIFY(LStatus(form)->font().bold());
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("02:00"));
        QCOMPARE(ProgressBar1(form)->value(), 0);
        QCOMPARE(form.Session().Length(), 120);
        QCOMPARE(form.Session().Patience(), uint8_t{2});
        f.Ticks2(1);
        QCOMPARE(form.windowTitle(), Caption("00:29"));
        QCOMPARE(form.windowIconText(), QStringLiteral("00:29 Odpocnik"));
        form.Aktivace();
        QCOMPARE(form.windowIconText(), QStringLiteral("Odpocnik:o)"));
        QCOMPARE(form.windowTitle(), Caption("00:29"));  // until the next tick
        f.Ticks(1);
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("01:59"));
        QCOMPARE(ProgressBar1(form)->value(), 1);
        // Still red and bold until the next notice, then black and plain.
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kRed);
        f.Ticks(8);
        QVERIFY(LStatus(form)->font().bold());
        f.Ticks(1);  // the interval after the return
        QVERIFY(!LStatus(form)->font().bold());
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kBlack);
    }

    void warningsThenPenaltiesWithTheDefaults() {
        FormFixture f;
        TForm1& form = f.Start();
        const QStringList warnings{QStringLiteral("Deaktivace programu. Jeste 3x a uvidíš!"),
                                   QStringLiteral("Deaktivace programu. Jeste 2x a uvidíš!"),
                                   QStringLiteral("Deaktivace programu. Jeste 1x a uvidíš!")};
        const QString before = MPrestavka(form)->Text();
        for (const QString& warning : warnings) {
            f.Ticks(3);
            form.Deaktivace();
            QCOMPARE(LStatus(form)->text(), warning);
            QCOMPARE(form.Session().Length(), 120);
            QCOMPARE(MPrestavka(form)->Text(), before);
            form.Aktivace();
        }
        f.Ticks(10);
        form.Deaktivace();  // the fourth departure
        QCOMPARE(LStatus(form)->text(),
                 QStringLiteral("Tak dost už! Navyšuji přestávku o 00:30 min"));
        QCOMPARE(MPrestavka(form)->Text(),
                 QStringLiteral("Deaktivace (zbývalo 01:50): Přestávka zvýšena na 02:30 min, "
                                "konec za:"));
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("02:30"));
        form.Aktivace();
        f.Ticks(149);
        QVERIFY(!form.Session().Finished());
        f.Ticks(1);
        QVERIFY(form.Session().Finished());
        // Up to 600 after the nineteenth departure; the twentieth is told off.
        FormFixture g;
        TForm1& other = g.Start();
        for (int i = 0; i < 19; ++i) other.Deaktivace();
        QCOMPARE(other.Session().Length(), 600);
        other.Deaktivace();
        QCOMPARE(LStatus(other)->text(), QStringLiteral("Kdo chce kam, pomozme mu tam..."));
        QCOMPARE(other.Session().Length(), 600);
    }

    void penaltyIsTestedBeforeTheRaiseAndNotCapped() {
        FormFixture f;
        TForm1& form =
            f.StartWithSettings("[Limity]\r\nprestavka=590\r\n[Deaktivace]\r\ntrpelivost=0\r\n");
        form.Deaktivace();
        QCOMPARE(form.Session().Length(), 620);
        form.Aktivace();
        f.Ticks(7);
        form.Deaktivace();
        QCOMPARE(LStatus(form)->text(), QStringLiteral("Kdo chce kam, pomozme mu tam..."));
        QCOMPARE(form.Session().Length(), 620);
        QCOMPARE(MPrestavka(form)->Text(),
                 QStringLiteral("Deaktivace (zbývalo 10:13): Přestávka zvýšena na 10:20 min, "
                                "konec za:"));
    }

    // A refused attempt leaves the break away: the next tick asks for attention, and the
    // countdown tries again each interval further below zero until the user comes back.
    void aRefusedAttemptAsksForAttentionAndTriesAgain() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\nobnoveni=3\r\n");
        f.platform.grant_front = false;  // the window manager refuses
        form.Deaktivace();
        f.Ticks2(2);
        QCOMPARE(f.platform.bring_to_front, 0);
        f.Ticks2(1);
        QCOMPARE(form.windowTitle(), Caption("00:00"));
        QCOMPARE(f.platform.bring_to_front, 1);
        QCOMPARE(f.platform.restores, 1);
        QVERIFY(f.platform.alerts.isEmpty());
        f.Ticks2(1);
        QCOMPARE(f.platform.alerts, QStringList{form.windowTitle()});
        f.Ticks2(2);
        QCOMPARE(form.windowTitle(), Caption("-00:03"));
        QCOMPARE(form.windowIconText(), QStringLiteral("-00:03 Odpocnik"));
        QCOMPARE(f.platform.bring_to_front, 2);
        QCOMPARE(f.platform.restores, 2);
        QCOMPARE(f.platform.alerts.size(), 1);
        form.Aktivace();  // by hand
        QVERIFY(Timer1(form)->isActive());
        QCOMPARE(form.Session().SecondsLeft(), 120);
    }

    // Where the window manager names its active window, the toolkit calling the application
    // active after a refused attempt is no return: the break stays away and counts nothing
    // until the window manager makes one of the program's windows active.
    void theWindowManagersWordOutweighsTheToolkits() {
        FormFixture f;
        f.WriteSettings("[Limity]\r\nobnoveni=2\r\n");
        TForm1& form = f.Start();
        f.platform.SetActiveWindow(form.winId());
        const quintptr other = form.winId() + 1000;
        f.platform.SetActiveWindow(other);
        f.platform.SetApplicationActive(false);
        QTRY_VERIFY(Timer2(form)->isActive());
        f.platform.grant_front = false;
        f.platform.toolkit_active_when_refused = true;
        f.Ticks2(2);
        QCOMPARE(f.platform.bring_to_front, 1);
        QVERIFY(f.platform.ApplicationActive());  // the toolkit's word
        QVERIFY(!Timer1(form)->isActive());
        QVERIFY(Timer2(form)->isActive());
        f.Ticks2(1);
        QCOMPARE(form.windowTitle(), Caption("-00:01"));
        QCOMPARE(f.platform.alerts.size(), 1);
        QCOMPARE(ProgressBar1(form)->value(), 0);

        // The user clicks the window, or the desktop's key for the urgent window.
        f.platform.SetActiveWindow(form.winId());
        QVERIFY(Timer1(form)->isActive());
        QVERIFY(!Timer2(form)->isActive());
        QCOMPARE(form.Session().SecondsLeft(), 120);
        QCOMPARE(form.windowIconText(), QStringLiteral("Odpocnik:o)"));
    }

    // Any top-level window of the program counts as its own (a message box, the report
    // window, a window on another screen); a moment with no active window between two of
    // them is a blink like the toolkit's.
    void anyOwnWindowCountsAsActive() {
        FormFixture f;
        TForm1& form = f.Start();
        f.platform.SetActiveWindow(form.winId());
        QWidget own;
        own.setWindowTitle(QStringLiteral("Odpočník"));
        own.show();
        f.platform.SetActiveWindow(0);
        QVERIFY(LeavingGrace(form)->isActive());
        f.platform.SetActiveWindow(own.winId());
        QVERIFY(!LeavingGrace(form)->isActive());
        f.platform.SetApplicationActive(false);  // the toolkit's word no longer counts
        QVERIFY(!LeavingGrace(form)->isActive());
        QVERIFY(Timer1(form)->isActive());
        QCOMPARE(form.Session().Patience(), uint8_t{3});
        // Gone from the display, its id is nobody's.
        const quintptr gone = own.winId();
        own.windowHandle()->destroy();
        f.platform.SetActiveWindow(0);
        f.platform.SetActiveWindow(gone);
        QTRY_VERIFY(Timer2(form)->isActive());
    }

    void zeroExtensionNeverComesBack() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\nobnoveni=0\r\n");
        form.Deaktivace();
        QCOMPARE(form.Session().SecondsLeft(), 0);
        f.Ticks2(1);
        QCOMPARE(form.Session().SecondsLeft(), -1);
        QCOMPARE(form.windowTitle(), Caption("-00:01"));
        f.Ticks2(5);
        QCOMPARE(f.platform.bring_to_front, 0);
    }

    void penaltiesNeverMakeTheBreakNegative() {
        FormFixture f;
        TForm1& form = f.StartWithSettings(
            "[Limity]\r\nprestavka=50\r\nobnoveni=-30\r\n[Deaktivace]\r\ntrpelivost=0\r\n");
        form.Deaktivace();
        QCOMPARE(form.Session().Length(), 20);
        form.Deaktivace();
        QCOMPARE(form.Session().Length(), 0);
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("00:00"));
        form.Aktivace();
        f.Ticks(1);
        QVERIFY(form.Session().Finished());
    }

    void patienceZeroPenalisesTheFirstDeparture() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Deaktivace]\r\ntrpelivost=0\r\n");
        form.Deaktivace();
        QCOMPARE(LStatus(form)->text(),
                 QStringLiteral("Tak dost už! Navyšuji přestávku o 00:30 min"));
        QCOMPARE(form.Session().Length(), 150);
        QCOMPARE(form.Session().Patience(), uint8_t{0});
    }

    void firstActivationAfterStartDoesNotMoveTheBar() {
        FormFixture f;
        TForm1& form = f.Start();
        f.Ticks(5);
        form.Aktivace();
        QCOMPARE(form.Session().SecondsLeft(), 120);
        QCOMPARE(ProgressBar1(form)->value(), 5);
        f.Ticks(115);
        QVERIFY(form.Session().Finished());
    }

    void leavingResetsTheNoticeCounter() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\nimpulz=4\r\n");
        f.Ticks(2);
        form.Deaktivace();
        QCOMPARE(form.Session().NoticeCountdown(), uint8_t{4});
        form.Aktivace();
        f.Ticks(3);
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kSilver);
        f.Ticks(1);
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kBlack);
    }
};

QTEST_MAIN(LeavingTest)
#include "tst_leaving.moc"
