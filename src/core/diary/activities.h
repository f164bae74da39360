// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run was used for. The diary records one code character per run: '1' to '8' for
// the eight activities of the chooser (code = item index + 1) and '0' for a run ended
// without one. Names are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace odp {

inline constexpr int32_t kActivityCount = 8;

// The code of a chooser index (0 to 7), '0' for -1 (no activity).
char ActivityCode(int32_t index);
// 0 to 8 for a code character, -1 for anything else.
int ActivityCodeNumber(char code);

// The chooser's item for an index (0 to 7): "1 - Komunikace" and so on.
std::string ActivityItem(int32_t index);

// The name of a code in the last-run summary ('0' is "Ukončení!!!"); empty for anything but
// '0' to '8'.
std::string_view ActivityName(char code);
// The name of a code in the report window ('0' is "Alt+F4!"); empty as above.
std::string_view ReportActivityName(char code);
// The report's label for a code: two spaces, its report name, spaces up to 16 characters.
std::string ActivityTableLabel(char code);

}  // namespace odp
