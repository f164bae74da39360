// SPDX-License-Identifier: GPL-3.0-or-later
// The notes file: whatever is loaded and saved again must load to the same sections, and a
// second save must change nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/files/notes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const odp::ParsedNotes first = odp::ParseNotes(bytes);
    const std::string saved = odp::ComposeNotes(first.sections, first.titles);
    const odp::ParsedNotes second = odp::ParseNotes(saved);
    if (second.sections != first.sections) {
        std::fprintf(stderr, "sections changed by a save and a load\n");
        std::abort();
    }
    if (odp::ComposeNotes(second.sections, second.titles) != saved) {
        std::fprintf(stderr, "a second save changed the file\n");
        std::abort();
    }
    odp::JoinEditorLines(odp::SplitEditorText(bytes));
    return 0;
}
