// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a scheduled start writes to the journal: one line for each step it takes, saying in
// Czech what it does and what the session told it. UTF-8, ending with "\n".
#include <string>
#include <string_view>
#include <vector>

#include "core/schedule/scheduled_start.h"

namespace odp {

// A source that answered with types other than its answer must have: it counts as no
// answer, and the journal says who it was and what it sent (D-Bus signatures).
struct WrongAnswer {
    std::string source;    // "org.freedesktop.login1.Manager.ListInhibitors"
    std::string sent;      // "a(ss)"; empty: nothing
    std::string expected;  // "a(ssssuu)"
};

// What a look could not use beside the sources that answered.
struct LookTrouble {
    std::vector<WrongAnswer> wrong_answers;
    std::vector<std::string> cut_short;  // sources the look's deadline stopped before the end
};

// What the step does, for the reason the start would wait (WhyBusy).
std::string_view DescribeScheduledStep(ScheduledStep step, BusyReason busy);

// `sources` names the sources that answered the look; empty: none did. A look without
// trouble gives the line it always gave.
std::string ScheduledJournalLine(ScheduledStep step, BusyReason busy, const SessionFacts& facts,
                                 std::string_view sources, const LookTrouble& trouble = {});

}  // namespace odp
