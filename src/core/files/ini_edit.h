// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing single values of a settings file the user keeps by hand: every other line stays
// byte for byte (sections, keys, their order, comments, windows-1250 text), and new lines get
// the file's own line end.
#include <string>
#include <string_view>

namespace odp {

// `bytes` with `key` of `section` set to `value`. The key found is the one the reader would
// take (the first, names matched without regard to case); its text before the value stays
// as written. A missing key goes after the last entry of the first such section, a missing
// section at the end of the file.
std::string SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace odp
