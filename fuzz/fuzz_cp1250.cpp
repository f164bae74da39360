// SPDX-License-Identifier: GPL-3.0-or-later
// windows-1250 conversion both ways: every byte string survives a round trip, and any input
// taken as UTF-8 converts without fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/files/cp1250.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = odp::Cp1250ToUtf8(bytes);
    std::size_t replaced = 0;
    if (odp::Utf8ToCp1250(utf8, &replaced) != bytes || replaced != 0) std::abort();

    const std::string back = odp::Utf8ToCp1250(bytes, &replaced);
    if (replaced > back.size()) std::abort();
    odp::Cp1250ToUtf8(back);
    return 0;
}
