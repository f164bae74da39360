// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schedule/scheduled_journal.h"

namespace odp {

namespace {

std::string YesNo(bool value) { return value ? "ano" : "ne"; }

}  // namespace

std::string_view DescribeScheduledStep(ScheduledStep step, BusyReason busy) {
    switch (step) {
        case ScheduledStep::Start:
            return "přestávka začíná";
        case ScheduledStep::WaitAway:
            return "uživatel je pryč, čekám na jeho návrat";
        case ScheduledStep::WaitBusy:
            switch (busy) {
                case BusyReason::Call:
                    return "probíhá hovor, přestávka počká";
                case BusyReason::ScreenShared:
                    return "obrazovka se sdílí, přestávka počká";
                case BusyReason::IdleInhibited:
                    return "aplikace nechce nečinnost (film, prezentace), přestávka počká";
                case BusyReason::DoNotDisturb:
                    return "je zapnuto Nerušit, přestávka počká";
                case BusyReason::FullScreen:
                case BusyReason::None:
                    break;
            }
            return "vpředu je celoobrazovkové okno, přestávka počká";
        case ScheduledStep::End:
            return "přestávka se nekoná";
    }
    return "";
}

std::string ScheduledJournalLine(ScheduledStep step, BusyReason busy, const SessionFacts& facts,
                                 std::string_view sources) {
    return "odpocnik --podle-rozvrhu: " + std::string(DescribeScheduledStep(step, busy)) +
           " (zamčeno: " + (facts.Locked ? YesNo(*facts.Locked) : "?") +
           ", nečinnost: " + (facts.IdleMs ? std::to_string(*facts.IdleMs) + " ms" : "?") +
           ", celá obrazovka: " + YesNo(facts.FullScreenInFront) + ", hovor: " + YesNo(facts.Call) +
           ", sdílení obrazovky: " + YesNo(facts.ScreenShared) +
           ", nečinnost zakázána: " + YesNo(facts.IdleInhibited) +
           ", nerušit: " + YesNo(facts.DoNotDisturb) +
           ", okno otevřené: " + YesNo(facts.BreakWindowOpen) +
           "; zdroje: " + (sources.empty() ? "žádné" : std::string(sources)) + ")\n";
}

}  // namespace odp
