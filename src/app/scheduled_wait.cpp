// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scheduled_wait.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

bool WaitForScheduledStart(SessionSource& source, const odp::ScheduleSettings& settings,
                           const ScheduledWait& wait) {
    using odp::ScheduledStep;
    odp::ScheduledStart decision(settings);
    std::optional<ScheduledStep> last;
    odp::SessionFacts last_facts;
    QEventLoop loop;
    QTimer looks;
    looks.setInterval(wait.look_interval_ms);
    QTimer timed;  // the end of the warning or of the postpone
    timed.setSingleShot(true);

    const auto take = [&](ScheduledStep step) {
        if (step != last && wait.on_step) wait.on_step(step, last_facts);
        const bool was_warning = last == ScheduledStep::Warn;
        last = step;
        const std::optional<int64_t> until = decision.UntilTimedChangeMs(wait.elapsed_ms());
        if (wait.warning && step == ScheduledStep::Warn) {
            wait.warning->Show({static_cast<int>((until.value_or(0) + 999) / 1000),
                                settings.PostponeMinutes, decision.PostponesLeft()});
        } else if (wait.warning && was_warning) {
            wait.warning->Close();
        }
        if (until) {
            timed.start(static_cast<int>(*until));
        } else {
            timed.stop();
        }
        if (step == ScheduledStep::Start || step == ScheduledStep::End) loop.quit();
    };
    const auto look = [&] {
        // Nothing is looked at while a postpone runs: the session is asked again at its end.
        if (last == ScheduledStep::Postponed &&
            decision.UntilTimedChangeMs(wait.elapsed_ms()).value_or(0) > 0) {
            return;
        }
        last_facts = source.Read();
        last_facts.BreakWindowOpen = wait.break_window_open();
        take(decision.Next(last_facts, wait.elapsed_ms()));
    };
    if (wait.warning) {
        QObject::connect(wait.warning, &BreakWarning::PostponeChosen, &loop, [&] {
            if (!decision.Postpone(wait.elapsed_ms())) return;
            if (wait.on_postpone) wait.on_postpone();
            take(ScheduledStep::Postponed);
        });
        QObject::connect(wait.warning, &BreakWarning::BreakNowChosen, &loop, [&] {
            if (decision.BreakNow()) take(ScheduledStep::Start);
        });
    }
    look();
    if (*last == ScheduledStep::Start) return true;
    if (*last == ScheduledStep::End) return false;
    QObject::connect(&looks, &QTimer::timeout, &loop, look);
    QObject::connect(&timed, &QTimer::timeout, &loop, look);
    QObject::connect(&source, &SessionSource::Changed, &loop, look, Qt::QueuedConnection);
    looks.start();
    loop.exec();
    return *last == ScheduledStep::Start;
}
