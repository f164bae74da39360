// SPDX-License-Identifier: GPL-3.0-or-later
// A scheduled start's wait over a fake session: when it looks, what ends it, and that a
// change a source announces is looked at at once.
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>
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
        if (on_read) on_read();
        const odp::SessionFacts facts = answers_.front();
        if (answers_.size() > 1) answers_.pop_front();
        return facts;
    }
    int looks = 0;
    std::function<void()> on_read;

private:
    std::deque<odp::SessionFacts> answers_;
};

odp::SessionFacts Locked(bool locked) { return {locked, 1000, false, false}; }
odp::SessionFacts FullScreen(bool full) { return {false, 1000, full, false}; }

odp::ScheduleSettings NoWarning() {
    odp::ScheduleSettings settings;
    settings.WarningSeconds = 0;
    return settings;
}

// Records what it was asked to show; answers a new warning as the test says.
class FakeWarning : public BreakWarning {
public:
    enum class Answer { None, Postpone, BreakNow };
    void Show(const Offer& offer) override {
        if (!showing_) {
            firsts.push_back(offer);
            if (answer == Answer::Postpone && offer.postpones_left > 0) {
                QTimer::singleShot(0, this, &BreakWarning::PostponeChosen);
            }
            if (answer == Answer::BreakNow)
                QTimer::singleShot(0, this, &BreakWarning::BreakNowChosen);
        }
        showing_ = true;
        ++shows;
    }
    void Close() override {
        showing_ = false;
        ++closes;
    }
    Answer answer = Answer::None;
    std::vector<Offer> firsts;  // the first showing of each warning
    int shows = 0;
    int closes = 0;

private:
    bool showing_ = false;
};

// A clock that moves a second each time it is read, so that waits of minutes pass at once.
std::function<int64_t()> FastClock() {
    auto now = std::make_shared<int64_t>(0);
    return [now] { return *now += 1000; };
}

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
        QVERIFY(WaitForScheduledStart(session, NoWarning(), wait));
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
        int64_t now_ms = -2000;
        session.on_read = [&] { now_ms += 2000; };  // each look two seconds after the last
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = [&] { return now_ms; };
        wait.look_interval_ms = 0;
        odp::ScheduleSettings settings = NoWarning();
        settings.LongestFullScreenWait = 10;
        QVERIFY(WaitForScheduledStart(session, settings, wait));
        QCOMPARE(session.looks, 6);  // at 0, 2, 4, 6 and 8 s it waits; at 10 s it starts
    }

    void aWarningRunsOutIntoTheBreak() {
        FakeSession session({FullScreen(false)});
        FakeWarning warning;
        std::vector<odp::ScheduledStep> steps;
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = FastClock();
        wait.look_interval_ms = 0;
        wait.warning = &warning;
        wait.on_step = [&](odp::ScheduledStep step, const odp::SessionFacts&) {
            steps.push_back(step);
        };
        odp::ScheduleSettings settings;
        settings.WarningSeconds = 10;
        QVERIFY(WaitForScheduledStart(session, settings, wait));
        QCOMPARE(steps, (std::vector{odp::ScheduledStep::Warn, odp::ScheduledStep::Start}));
        QCOMPARE(warning.firsts.size(), 1u);
        QVERIFY(warning.firsts[0].seconds_left > 5 && warning.firsts[0].seconds_left <= 10);
        QVERIFY(warning.shows > 1);  // each look tells the time left
        QCOMPARE(warning.closes, 1);
    }

    // Each postpone is counted, the next warning offers one fewer, the last none.
    void postponedUntilNoneIsLeft() {
        FakeSession session({FullScreen(false)});
        FakeWarning warning;
        warning.answer = FakeWarning::Answer::Postpone;
        std::vector<odp::ScheduledStep> steps;
        int counted = 0;
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = FastClock();
        wait.look_interval_ms = 0;
        wait.warning = &warning;
        wait.on_postpone = [&] { ++counted; };
        wait.on_step = [&](odp::ScheduledStep step, const odp::SessionFacts&) {
            steps.push_back(step);
        };
        odp::ScheduleSettings settings;
        settings.WarningSeconds = 10;
        settings.PostponeMinutes = 1;
        settings.MostPostpones = 2;
        QVERIFY(WaitForScheduledStart(session, settings, wait));
        using Step = odp::ScheduledStep;
        QCOMPARE(steps, (std::vector{Step::Warn, Step::Postponed, Step::Warn, Step::Postponed,
                                     Step::Warn, Step::Start}));
        QCOMPARE(counted, 2);
        QCOMPARE(warning.firsts.size(), 3u);
        QCOMPARE(warning.firsts[0].postpones_left, 2);
        QCOMPARE(warning.firsts[1].postpones_left, 1);
        QCOMPARE(warning.firsts[2].postpones_left, 0);
        QCOMPARE(warning.firsts[2].postpone_minutes, 1);
        QCOMPARE(warning.closes, 3);
        // Nothing is asked of the session while a postpone runs.
        QVERIFY(session.looks < 30);
    }

    void theBreakAtOnceFromTheWarning() {
        FakeSession session({FullScreen(false)});
        FakeWarning warning;
        warning.answer = FakeWarning::Answer::BreakNow;
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = [] { return 0; };
        wait.look_interval_ms = 3'600'000;
        wait.warning = &warning;
        QVERIFY(WaitForScheduledStart(session, {}, wait));
        QCOMPARE(session.looks, 1);
        QCOMPARE(warning.closes, 1);
    }

    // Locked during the warning: the warning goes, and the return ends the start.
    void leavingDuringTheWarningClosesIt() {
        FakeSession session({FullScreen(false), Locked(true), Locked(false)});
        FakeWarning warning;
        ScheduledWait wait;
        wait.break_window_open = [] { return false; };
        wait.elapsed_ms = [] { return 0; };
        wait.look_interval_ms = 0;
        wait.warning = &warning;
        QVERIFY(!WaitForScheduledStart(session, {}, wait));
        QCOMPARE(warning.firsts.size(), 1u);
        QCOMPARE(warning.closes, 1);
    }
};

QTEST_MAIN(ScheduledWaitTest)
#include "tst_scheduled_wait.moc"
