// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scheduled_wait.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

bool WaitForScheduledStart(SessionSource& source, const odp::ScheduleSettings& settings,
                           const ScheduledWait& wait) {
    odp::ScheduledStart decision(settings);
    std::optional<odp::ScheduledStep> last;
    QEventLoop loop;
    const auto look = [&] {
        odp::SessionFacts facts = source.Read();
        facts.BreakWindowOpen = wait.break_window_open();
        const odp::ScheduledStep step = decision.Next(facts, wait.elapsed_ms());
        if (step != last && wait.on_step) wait.on_step(step, facts);
        last = step;
        if (step == odp::ScheduledStep::Start || step == odp::ScheduledStep::End) loop.quit();
    };
    look();
    if (*last == odp::ScheduledStep::Start) return true;
    if (*last == odp::ScheduledStep::End) return false;
    QTimer timer;
    timer.setInterval(wait.look_interval_ms);
    QObject::connect(&timer, &QTimer::timeout, &loop, look);
    QObject::connect(&source, &SessionSource::Changed, &loop, look, Qt::QueuedConnection);
    timer.start();
    loop.exec();
    return *last == odp::ScheduledStep::Start;
}
