// SPDX-License-Identifier: GPL-3.0-or-later
// The journal lines of a scheduled start: what each step says, and the facts after it.
#include "core/schedule/scheduled_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using odp::BusyReason;
using odp::LookTrouble;
using odp::ScheduledStep;
using odp::WrongAnswer;

// Pins the text that a scheduled start writes to the journal, character for character.
// DescribeScheduledStep gives the words for a step and its reason, and ScheduledJournalLine wraps
// them with the session facts, the sources that answered and any trouble met while looking. The
// tests go from the words alone to the full line and then to its optional ending. A changed word,
// a changed order of facts or a lost line end fails here.
TEST(ScheduledJournal, EachStepAndReasonInCzech) {
    struct Case {
        ScheduledStep step;
        BusyReason busy;
        const char* text;
    };
    // The reason changes the words for WaitBusy. WaitBusy with None falls back to the full-screen
    // sentence, so the line still gives an explanation.
    const Case cases[] = {
        {ScheduledStep::Start, BusyReason::None, "přestávka začíná"},
        // A break that starts says so whatever would have held it back.
        {ScheduledStep::Start, BusyReason::Call, "přestávka začíná"},
        {ScheduledStep::WaitAway, BusyReason::None, "uživatel je pryč, čekám na jeho návrat"},
        {ScheduledStep::WaitBusy, BusyReason::Call, "probíhá hovor, přestávka počká"},
        {ScheduledStep::WaitBusy, BusyReason::ScreenShared, "obrazovka se sdílí, přestávka počká"},
        {ScheduledStep::WaitBusy, BusyReason::IdleInhibited,
         "aplikace nechce nečinnost (film, prezentace), přestávka počká"},
        {ScheduledStep::WaitBusy, BusyReason::DoNotDisturb, "je zapnuto Nerušit, přestávka počká"},
        {ScheduledStep::WaitBusy, BusyReason::FullScreen,
         "vpředu je celoobrazovkové okno, přestávka počká"},
        {ScheduledStep::WaitBusy, BusyReason::None,
         "vpředu je celoobrazovkové okno, přestávka počká"},
        {ScheduledStep::End, BusyReason::None, "přestávka se nekoná"},
    };
    for (const Case& c : cases) {
        // On a mismatch the two enum values are printed as numbers, since several rows share the
        // same text.
        EXPECT_EQ(odp::DescribeScheduledStep(c.step, c.busy), c.text)
            << static_cast<int>(c.step) << " " << static_cast<int>(c.busy);
    }
}

TEST(ScheduledJournal, TheLineTellsWhatEachSourceSaidAndUnknownAsAQuestionMark) {
    // Freshly built facts have no answer for the lock and the idle time, which print as "?". The
    // other facts are plain flags with no unknown state, so they print "ne". An empty source list
    // becomes "žádné".
    odp::SessionFacts nothing;
    EXPECT_EQ(odp::ScheduledJournalLine(ScheduledStep::Start, BusyReason::None, nothing, ""),
              "odpocnik --podle-rozvrhu: přestávka začíná (zamčeno: ?, nečinnost: ?, celá "
              "obrazovka: ne, hovor: ne, sdílení obrazovky: ne, nečinnost zakázána: ne, "
              "nerušit: ne, okno otevřené: ne; zdroje: žádné)\n");
    // Every flag is set, so a fact left out of the line or stuck at "ne" shows up.
    odp::SessionFacts all;
    all.Locked = true;
    all.IdleMs = 61000;
    all.FullScreenInFront = true;
    all.BreakWindowOpen = true;
    all.Call = true;
    all.ScreenShared = true;
    all.IdleInhibited = true;
    all.DoNotDisturb = true;
    EXPECT_EQ(
        odp::ScheduledJournalLine(ScheduledStep::WaitBusy, BusyReason::Call, all, "logind, mutter"),
        "odpocnik --podle-rozvrhu: probíhá hovor, přestávka počká (zamčeno: ano, "
        "nečinnost: 61000 ms, celá obrazovka: ano, hovor: ano, sdílení obrazovky: ano, "
        "nečinnost zakázána: ano, nerušit: ano, okno otevřené: ano; zdroje: logind, "
        "mutter)\n");
    // A known "no" and a known zero must not look like a missing answer: false prints "ne" and 0
    // prints "0 ms", not "?". A check for truth instead of for presence would fail here.
    all.Locked = false;
    all.IdleMs = 0;
    EXPECT_NE(odp::ScheduledJournalLine(ScheduledStep::End, BusyReason::None, all, "x")
                  .find("(zamčeno: ne, nečinnost: 0 ms,"),
              std::string::npos);
}

TEST(ScheduledJournal, WhatALookCouldNotUseFollowsTheSourcesAndOnlyWhenThereIsAny) {
    // The head stops right after "zdroje: ", so each tail below supplies the sources, the trouble,
    // the closing bracket and the line end.
    const std::string head =
        "odpocnik --podle-rozvrhu: přestávka začíná (zamčeno: ?, nečinnost: ?, celá obrazovka: "
        "ne, hovor: ne, sdílení obrazovky: ne, nečinnost zakázána: ne, nerušit: ne, okno "
        "otevřené: ne; zdroje: ";
    // The fields are the call, the D-Bus type it sent and the type it had to send; the line prints
    // them as "sent místo expected".
    const WrongAnswer inhibitors{"org.freedesktop.login1.Manager.ListInhibitors", "a(ss)",
                                 "a(ssssuu)"};
    const WrongAnswer mutter{"org.gnome.Mutter.IdleMonitor.GetIdletime", "s", "t"};
    // An empty signature means a reply with no values. It is printed as "nic", because an empty
    // string would leave a gap before "místo".
    const WrongAnswer silent{"org.gnome.SessionManager.IsInhibited", "", "b"};
    const struct {
        const char* name;
        std::string sources;
        // Two lists: the wrong answers, then the names of looks that ran out of time. Each
        // non-empty list adds its own part after a semicolon, in that order.
        LookTrouble trouble;
        std::string tail;  // what follows "zdroje: "
    } cases[] = {
        {"no trouble: the line as it always was", "logind", {}, "logind)\n"},
        {"no trouble and no source", "", {}, "žádné)\n"},
        {"a wrong answer, with what it sent and what it must",
         "logind",
         {{inhibitors}, {}},
         "logind; odpověď jiného typu: org.freedesktop.login1.Manager.ListInhibitors (a(ss) "
         "místo a(ssssuu)))\n"},
        {"an answer with nothing in it",
         "",
         {{silent}, {}},
         "žádné; odpověď jiného typu: org.gnome.SessionManager.IsInhibited (nic místo b))\n"},
        {"two wrong answers, in the order they came",
         "logind",
         {{inhibitors, mutter}, {}},
         "logind; odpověď jiného typu: org.freedesktop.login1.Manager.ListInhibitors (a(ss) "
         "místo a(ssssuu)), org.gnome.Mutter.IdleMonitor.GetIdletime (s místo t))\n"},
        {"cut short by the deadline",
         "logind",
         {{}, {"kamera (/proc/*/fd)"}},
         "logind; nedokončeno ve lhůtě: kamera (/proc/*/fd))\n"},
        {"both, the wrong answers first",
         "",
         {{mutter}, {"kamera (/proc/*/fd)", "org.freedesktop.login1.Manager.ListInhibitors"}},
         "žádné; odpověď jiného typu: org.gnome.Mutter.IdleMonitor.GetIdletime (s místo t); "
         "nedokončeno ve lhůtě: kamera (/proc/*/fd), "
         "org.freedesktop.login1.Manager.ListInhibitors)\n"},
    };
    for (const auto& c : cases) {
        // With an empty LookTrouble the line must equal the one printed when the argument is left
        // out, as in the test above.
        EXPECT_EQ(odp::ScheduledJournalLine(ScheduledStep::Start, BusyReason::None, {}, c.sources,
                                            c.trouble),
                  head + c.tail)
            << c.name;
    }
}

}  // namespace
