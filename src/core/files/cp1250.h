// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between windows-1250 bytes (what the data files hold) and Unicode.
// Bytes that windows-1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to the
// C1 control of the same value, so every byte survives a round trip.
#include <optional>
#include <string>
#include <string_view>

namespace odp {

char32_t Cp1250ToUnicode(unsigned char byte);
// The byte for a code point, or nothing when windows-1250 cannot hold it.
std::optional<unsigned char> UnicodeToCp1250(char32_t code_point);

// windows-1250 bytes to UTF-8.
std::string Cp1250ToUtf8(std::string_view bytes);
// UTF-8 to windows-1250; every code point windows-1250 cannot hold (and every malformed
// sequence) becomes '?'. `replaced`, when given, receives how many were replaced.
std::string Utf8ToCp1250(std::string_view utf8, std::size_t* replaced = nullptr);

}  // namespace odp
