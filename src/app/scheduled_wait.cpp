// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scheduled_wait.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

namespace {

using odp::ScheduledStep;

// One wait: the decision, the step last taken and the timers that bring the next look.
class Wait {
public:
    // Keeps references to all three arguments, so they must outlive the wait. looks_ repeats;
    // timed_ fires once and is set again by Take.
    Wait(SessionSource& source, const odp::ScheduleSettings& settings, const ScheduledWait& wait)
        : source_(source), settings_(settings), wait_(wait), decision_(settings) {
        looks_.setInterval(wait.look_interval_ms);
        timed_.setSingleShot(true);
    }

    bool Run() {
        // Connected before the first look, which may already show the warning.
        if (wait_.warning) {
            QObject::connect(wait_.warning, &BreakWarning::PostponeChosen, &loop_,
                             [this] { Postpone(); });
            QObject::connect(wait_.warning, &BreakWarning::BreakNowChosen, &loop_, [this] {
                // The decision may refuse the request; then the wait simply goes on.
                if (decision_.BreakNow()) Take(ScheduledStep::Start);
            });
        }
        Look();
        // The first look may settle everything. quit() has no effect on a loop that is not running
        // yet, so exec() must not be entered then or it would wait with nothing to end it.
        if (!Over()) {
            QObject::connect(&looks_, &QTimer::timeout, &loop_, [this] { Look(); });
            QObject::connect(&timed_, &QTimer::timeout, &loop_, [this] { Look(); });
            // Queued, so a change announced while Look is reading the source brings another look
            // afterwards rather than one nested inside it.
            QObject::connect(
                &source_, &SessionSource::Changed, &loop_, [this] { Look(); },
                Qt::QueuedConnection);
            looks_.start();
            loop_.exec();
        }
        return last_ == ScheduledStep::Start;
    }

private:
    // Before the first step last_ is empty and equals neither value, so the wait is not over.
    bool Over() const { return last_ == ScheduledStep::Start || last_ == ScheduledStep::End; }

    // The looks_ timer, the timed_ timer and the source's signal all end up here, so it may run at
    // any moment and more often than needed.
    void Look() {
        // Nothing is looked at while a postpone runs: the session is asked again at its end.
        if (last_ == ScheduledStep::Postponed &&
            decision_.UntilTimedChangeMs(wait_.elapsed_ms()).value_or(0) > 0) {
            return;
        }
        facts_ = source_.Read();
        // Set after Read(), whose result replaces all the facts, this one included.
        facts_.BreakWindowOpen = wait_.break_window_open();
        Take(decision_.Next(facts_, wait_.elapsed_ms()));
    }

    void Postpone() {
        // A refused postpone is neither counted nor taken as a step.
        if (!decision_.Postpone(wait_.elapsed_ms())) return;
        if (wait_.on_postpone) wait_.on_postpone();
        Take(ScheduledStep::Postponed);
    }

    // Every step passes through here, also an unchanged one: a repeated Warn refreshes the seconds
    // shown and sets the timer again, but is not reported to on_step a second time.
    void Take(ScheduledStep step) {
        if (step != last_ && wait_.on_step) wait_.on_step(step, facts_);
        // Read before last_ is overwritten, as is the comparison above; afterwards the change
        // could no longer be seen.
        const bool was_warning = last_ == ScheduledStep::Warn;
        last_ = step;
        const std::optional<int64_t> until = decision_.UntilTimedChangeMs(wait_.elapsed_ms());
        ShowWarning(step, was_warning, until);
        if (until) {
            timed_.start(static_cast<int>(*until));
        } else {
            // Stops a time set by an earlier step, such as the end of a warning that no longer
            // runs.
            timed_.stop();
        }
        // During the first look this does nothing; Run checks Over() itself.
        if (Over()) loop_.quit();
    }

    void ShowWarning(ScheduledStep step, bool was_warning, std::optional<int64_t> until) {
        if (!wait_.warning) return;
        if (step == ScheduledStep::Warn) {
            // Rounded up, so the count reaches 0 only when no time is left: 29001 ms gives 30
            // seconds, 30000 ms also 30, and 1 ms gives 1.
            wait_.warning->Show({static_cast<int>((until.value_or(0) + 999) / 1000),
                                 settings_.PostponeMinutes, decision_.PostponesLeft()});
        } else if (was_warning) {
            // Closed only on leaving Warn, whether through an answer, the end of its time or a
            // change in the session.
            wait_.warning->Close();
        }
    }

    SessionSource& source_;
    const odp::ScheduleSettings& settings_;
    const ScheduledWait& wait_;
    odp::ScheduledStart decision_;
    std::optional<ScheduledStep> last_;
    // Kept between looks, because a step taken on the user's answer reads no new facts and is
    // reported with these.
    odp::SessionFacts facts_;
    // Also the context of the connections, so they end with it.
    QEventLoop loop_;
    QTimer looks_;
    QTimer timed_;  // the end of the warning or of the postpone
};

}  // namespace

bool WaitForScheduledStart(SessionSource& source, const odp::ScheduleSettings& settings,
                           const ScheduledWait& wait) {
    return Wait(source, settings, wait).Run();
}
