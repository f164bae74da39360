// SPDX-License-Identifier: GPL-3.0-or-later
// A scheduled start's wait over a fake session: when it looks, what ends it, and that a
// change a source announces is looked at at once.
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <vector>

#include "app/scheduled_wait.h"
#include "gui_test.h"

namespace {

// Answers each look with the next facts of a queue; the last ones stay.
class FakeSession : public SessionSource {
public:
    explicit FakeSession(std::deque<odp::SessionFacts> answers) : answers_(std::move(answers)) {}
    odp::SessionFacts Read() override {
        ++looks;
        const odp::SessionFacts facts = answers_.front();
        if (answers_.size() > 1) answers_.pop_front();
        return facts;
    }
    int looks = 0;

private:
    std::deque<odp::SessionFacts> answers_;
};

odp::SessionFacts Locked(bool locked) { return {locked, 1000, false, false}; }
odp::SessionFacts FullScreen(bool full) { return {false, 1000, full, false}; }

}  // namespace

class ScheduledWaitTest : public GuiTest {
    Q_OBJECT
private slots:
    void anActiveSessionStartsWithoutWaiting() {
        FakeSession session({FullScreen(false)});
        std::vector<odp::ScheduledStep> steps;
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = [] { return 0; };
        wait.look_interval_ms = 3'600'000;  // a loop would never end
        wait.on_step = [&](odp::ScheduledStep step, const odp::SessionFacts&) {
            steps.push_back(step);
        };
        QVERIFY(WaitForScheduledStart(session, {}, wait));
        QCOMPARE(session.looks, 1);
        QCOMPARE(steps, std::vector{odp::ScheduledStep::Start});
    }

    void anOpenBreakWindowEndsAtOnce() {
        FakeSession session({Locked(true)});
        ScheduledWait wait;
        wait.break_window_open = [] { return true; };
        wait.elapsed_ms = [] { return 0; };
        wait.look_interval_ms = 3'600'000;
        QVERIFY(!WaitForScheduledStart(session, {}, wait));
        QCOMPARE(session.looks, 1);
    }

    // The announced change is looked at at once, not at the next regular look a minute on.
    void anAnnouncedUnlockEndsTheWaitAtOnce() {
        FakeSession session({Locked(true), Locked(false)});
        std::vector<odp::ScheduledStep> steps;
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = [] { return 0; };
        wait.look_interval_ms = 60'000;
        QElapsedTimer waited;
        waited.start();
        wait.on_step = [&](odp::ScheduledStep step, const odp::SessionFacts&) {
            steps.push_back(step);
        };
        QTimer::singleShot(0, &session, &SessionSource::Changed);
        QVERIFY(!WaitForScheduledStart(session, {}, wait));
        QVERIFY(waited.elapsed() < 30'000);
        QCOMPARE(session.looks, 2);
        QCOMPARE(steps, (std::vector{odp::ScheduledStep::WaitAway, odp::ScheduledStep::End}));
    }

    // The regular looks, on a clock the test drives: the longest wait ends a busy wait.
    void theLongestWaitEndsABusyWait() {
        FakeSession session({FullScreen(true)});
        int64_t now_ms = 0;
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = [&] {
            const int64_t at = now_ms;
            now_ms += 2000;
            return at;
        };
        wait.look_interval_ms = 0;
        odp::ScheduleSettings settings;
        settings.LongestFullScreenWait = 10;
        QVERIFY(WaitForScheduledStart(session, settings, wait));
        QCOMPARE(session.looks, 6);  // at 0, 2, 4, 6 and 8 s it waits; at 10 s it starts
    }
};

QTEST_MAIN(ScheduledWaitTest)
#include "tst_scheduled_wait.moc"
