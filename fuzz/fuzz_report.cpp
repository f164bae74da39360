// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics log as the report window and the unauthorised-exit count read it.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/diary/report.h"
#include "czech_report_locale.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    const odp::testing::CzechReportLocale names;
    const uint32_t ticks =
        size >= 4 ? static_cast<uint32_t>(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3]
                  : 0;
    odp::BuildReportTexts(log, names, ticks);
    odp::UnauthorisedExitMessage(odp::CountUnauthorisedExits(log));
    odp::BuildReportTextsFromFile(fuzz::WriteScratch(data, size), names, ticks);
    return 0;
}
