// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics log as the report window and the unauthorised-exit count read it, and the
// same bytes as the file of postponed breaks.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/diary/postpones.h"
#include "core/diary/report.h"
#include "czech_report_locale.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    const odp::testing::CzechReportLocale names;
    const uint32_t ticks =
        size >= 4 ? static_cast<uint32_t>(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3]
                  : 0;
    const auto today = static_cast<int32_t>(ticks);
    const odp::PostponeCounts postpones = odp::CountPostpones(log, today);
    odp::BuildReportTexts(log, names, ticks, postpones);
    odp::UnauthorisedExitMessage(odp::CountUnauthorisedExits(log));
    odp::BuildReportTextsFromFile(fuzz::WriteScratch(data, size), names, ticks, postpones);
    // One more postpone is one more in the total, whatever else the bytes hold; a count at
    // its highest stays there.
    const uint32_t total = odp::CountPostpones(odp::WithOneMorePostpone(log, "131207"), 0).total;
    if (total != (postpones.total == UINT32_MAX ? UINT32_MAX : postpones.total + 1)) std::abort();
    return 0;
}
