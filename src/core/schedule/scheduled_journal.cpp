// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schedule/scheduled_journal.h"

namespace odp {

namespace {

std::string YesNo(bool value) { return value ? "ano" : "ne"; }

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        // The comma is added only once something stands before it: two parts give "a, b", one
        // gives just itself, and none gives an empty text.
        if (!joined.empty()) joined += ", ";
        joined += part;
    }
    return joined;
}

// "; odpověď jiného typu: …; nedokončeno ve lhůtě: …", or nothing at all.
std::string TroubleText(const LookTrouble& trouble) {
    std::vector<std::string> wrong;
    wrong.reserve(trouble.wrong_answers.size());
    for (const WrongAnswer& answer : trouble.wrong_answers) {
        // An empty signature would leave a gap in the line, so it is written as "nic":
        // "ListInhibitors (nic místo a(ssssuu))".
        wrong.push_back(answer.source + " (" + (answer.sent.empty() ? "nic" : answer.sent) +
                        " místo " + answer.expected + ")");
    }
    std::string text;
    // Each part brings its own leading "; ", so either can stand without the other, and with no
    // trouble the journal line stays as it is.
    if (!wrong.empty()) text += "; odpověď jiného typu: " + Joined(wrong);
    if (!trouble.cut_short.empty()) text += "; nedokončeno ve lhůtě: " + Joined(trouble.cut_short);
    return text;
}

}  // namespace

std::string_view DescribeScheduledStep(ScheduledStep step, BusyReason busy) {
    // The reason matters for WaitBusy alone. The texts are string literals, so the returned views
    // stay valid. With no default label, a compiler that checks enum switches can point out a new
    // step.
    switch (step) {
        case ScheduledStep::Start:
            return "přestávka začíná";
        case ScheduledStep::Warn:
            return "upozorňuji, že přestávka brzy začne";
        case ScheduledStep::Postponed:
            return "přestávka je odložena";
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
            // Reached for FullScreen and also for None, so a waiting step always has a text.
            return "vpředu je celoobrazovkové okno, přestávka počká";
        case ScheduledStep::End:
            return "přestávka se nekoná";
    }
    return "";
}

std::string ScheduledJournalLine(ScheduledStep step, BusyReason busy, const SessionFacts& facts,
                                 std::string_view sources, const LookTrouble& trouble) {
    // Locked and IdleMs show "?" when no source could tell, which is different from "ne" or "0
    // ms". The other facts are plain flags and read "ne" in that case too; the list of sources
    // helps to tell the two apart. The trouble text goes inside the closing bracket, and the
    // newline ends the entry.
    return "odpocnik --podle-rozvrhu: " + std::string(DescribeScheduledStep(step, busy)) +
           " (zamčeno: " + (facts.Locked ? YesNo(*facts.Locked) : "?") +
           ", nečinnost: " + (facts.IdleMs ? std::to_string(*facts.IdleMs) + " ms" : "?") +
           ", celá obrazovka: " + YesNo(facts.FullScreenInFront) + ", hovor: " + YesNo(facts.Call) +
           ", sdílení obrazovky: " + YesNo(facts.ScreenShared) +
           ", nečinnost zakázána: " + YesNo(facts.IdleInhibited) +
           ", nerušit: " + YesNo(facts.DoNotDisturb) +
           ", okno otevřené: " + YesNo(facts.BreakWindowOpen) +
           "; zdroje: " + (sources.empty() ? "žádné" : std::string(sources)) +
           TroubleText(trouble) + ")\n";
}

}  // namespace odp
