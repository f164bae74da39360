// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: any bytes give settings within their documented ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/files/ini_file.h"
#include "core/files/settings.h"
#include "fuzz_file.h"

// Feeds the same bytes to the parser in memory and, through the scratch file, to the full settings
// load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const odp::IniFile ini = odp::IniFile::Parse(bytes);
    // The results are dropped: these calls only drive lookup and number conversion over arbitrary
    // bytes, where a crash is the finding.
    ini.ReadString("Systemove", "cesta", "");
    ini.ReadInteger("Limity", "prestavka", 120);
    odp::ParseWholeNumber(bytes);

    const odp::Settings s = odp::LoadSettings(fuzz::WriteScratch(data, size), "/cwd");
    if (s.BreakLength < 0) std::abort();
    return 0;
}
