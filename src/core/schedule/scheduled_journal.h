// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a scheduled start writes to the journal: one line for each step it takes, saying in
// Czech what it does and what the session told it. UTF-8, ending with "\n".
#include <string>
#include <string_view>

#include "core/schedule/scheduled_start.h"

namespace odp {

// What the step does, for the reason the start would wait (WhyBusy).
std::string_view DescribeScheduledStep(ScheduledStep step, BusyReason busy);

// `sources` names the sources that answered the look; empty: none did.
std::string ScheduledJournalLine(ScheduledStep step, BusyReason busy, const SessionFacts& facts,
                                 std::string_view sources);

}  // namespace odp
