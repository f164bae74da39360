// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line handling of the 8-bit data files: a line ends at CR LF or at a lone LF; a lone CR
// stays inside its line, and a final line end adds no empty line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace odp {

std::vector<std::string> SplitLines(std::string_view text);

// Calls `visit` for each line in file order; stops early when it returns false.
void ForEachLine(std::string_view text, const std::function<bool(std::string_view)>& visit);

// The last line read when reading to the end, or empty when there is none.
std::string_view LastLine(std::string_view text);

std::size_t CountLines(std::string_view text);

}  // namespace odp
