// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/text_lines.h"

namespace odp {

// Walks text from one LF to the next and hands each line to the visitor as a view into the
// original bytes, valid only while those live. SplitLines copies these views, while LastLine and
// CountLines scan by themselves under the same line rules.
void ForEachLine(std::string_view text, const std::function<bool(std::string_view)>& visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::size_t line_end = end;
        // A CR is dropped only before an LF, so a final "a\r" keeps it.
        if (lf != std::string_view::npos && line_end > start && text[line_end - 1] == '\r') {
            --line_end;
        }
        if (!visit(text.substr(start, line_end - start))) return;
        if (lf == std::string_view::npos) return;
        start = lf + 1;
    }
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

std::string_view LastLine(std::string_view text) {
    if (text.empty()) return {};
    std::size_t end = text.size();
    if (text[end - 1] == '\n') {
        --end;
        if (end > 0 && text[end - 1] == '\r') --end;
    }
    // The search starts before the final line end: "a\n\n" has end 2, finds the LF at 1 and yields
    // an empty last line.
    const std::size_t lf = text.rfind('\n', end == 0 ? 0 : end - 1);
    std::size_t start = 0;
    if (lf != std::string_view::npos && lf < end) start = lf + 1;
    if (end == 0) return {};
    return text.substr(start, end - start);
}

std::size_t CountLines(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += c == '\n';
    // An unterminated last line counts too: "a\nb" gives 2.
    if (!text.empty() && text.back() != '\n') ++count;
    return count;
}

}  // namespace odp
