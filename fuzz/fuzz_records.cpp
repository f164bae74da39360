// SPDX-License-Identifier: GPL-3.0-or-later
// The last-run file and the statistics log as start-up and the exit read them. The input is
// split at the first NUL: last-run bytes before it, log bytes after it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/diary/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto cut = input.find('\0');
    const std::string_view last_run = input.substr(0, cut);
    const std::string_view log =
        cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);

    const std::string line = odp::LastRunLine(last_run);
    odp::LastExitWasUnauthorized(line);
    odp::LastRunSummary(line);
    const std::string previous = odp::PreviousStart(last_run);
    if (previous.size() != 4) std::abort();
    odp::HoursToday(log);
    odp::RunsOfLastDay(log);
    odp::IsFirstRunToday(log, "131207");
    for (int32_t index = -1; index < 8; index += 3) {
        const odp::RunRecord record = odp::PlanRunRecord(index, last_run, log, "131207", "0930");
        if (record.last_run.empty()) std::abort();
    }
    return 0;
}
