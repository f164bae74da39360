// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/ini_edit.h"

#include <optional>
#include <vector>

namespace odp {
namespace {

struct Line {
    std::string_view text;  // without its line end
    std::string_view end;   // "\r\n", "\n" or "" for a last line without one
};

// As the reader splits: CR LF or a lone LF end a line, a lone CR does not.
std::vector<Line> Lines(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back({bytes, {}});
            break;
        }
        const bool crlf = lf > 0 && bytes[lf - 1] == '\r';
        lines.push_back(
            {bytes.substr(0, crlf ? lf - 1 : lf), bytes.substr(crlf ? lf - 1 : lf, crlf ? 2 : 1)});
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The section a header line opens, or nothing for another line.
std::optional<std::string_view> Header(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    return Trim(
        line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

bool IsKey(std::string_view line, std::string_view key) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return false;
    const auto eq = trimmed.find('=');
    return eq != std::string_view::npos && SameName(Trim(trimmed.substr(0, eq)), key);
}

// The line end of the file's first line that has one; CR LF, as the program's own settings
// files have, for a file that has none yet.
std::string_view LineEnd(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        if (!line.end.empty()) return line.end;
    }
    return "\r\n";
}

struct KeyPlace {
    // The key the reader would take: the first one in any section of that name.
    std::optional<std::size_t> found;
    // Otherwise a new key goes after the last entry of the first such section (a comment
    // below it may be about the next section).
    std::optional<std::size_t> insert_after;
};

KeyPlace FindKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    KeyPlace place;
    bool in_section = false;
    bool in_first_section = false;
    for (std::size_t i = 0; i < lines.size() && !place.found; ++i) {
        if (const auto name = Header(lines[i].text)) {
            in_section = SameName(*name, section);
            in_first_section = in_section && !place.insert_after;
            if (in_first_section) place.insert_after = i;
            continue;
        }
        if (in_section && IsKey(lines[i].text, key)) place.found = i;
        const std::string_view text = Trim(lines[i].text);
        if (in_first_section && !text.empty() && text.front() != ';') place.insert_after = i;
    }
    return place;
}

// The key's line with `value` in place of its own; what comes before the value stays as written.
void AppendWithValue(std::string& out, std::string_view line, std::string_view value) {
    std::size_t keep = line.find('=') + 1;
    while (keep < line.size() && (line[keep] == ' ' || line[keep] == '\t')) ++keep;
    out += line.substr(0, keep);
    out += value;
}

// A new section at the end of the file, after a line end for a last line without one and a
// blank line unless the last line is blank.
void AppendSection(std::string& out, const std::vector<Line>& lines, std::string_view eol,
                   std::string_view section, const std::string& entry) {
    if (!lines.empty() && lines.back().end.empty()) out += eol;
    if (!lines.empty() && !Trim(lines.back().text).empty()) out += eol;
    out += "[" + std::string(section) + "]";
    out += eol;
    out += entry;
    out += eol;
}

}  // namespace

std::string SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                        std::string_view value) {
    const std::vector<Line> lines = Lines(bytes);
    const std::string_view eol = LineEnd(lines);
    const KeyPlace place = FindKey(lines, section, key);
    std::string out;
    out.reserve(bytes.size() + key.size() + value.size() + section.size() + 8);
    const std::string entry = std::string(key) + "=" + std::string(value);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (place.found && i == *place.found) {
            AppendWithValue(out, line.text, value);
        } else {
            out += line.text;
        }
        if (!place.found && place.insert_after && i == *place.insert_after) {
            out += line.end.empty() ? eol : line.end;
            out += entry;
        }
        out += line.end;
    }
    if (!place.found && !place.insert_after) AppendSection(out, lines, eol, section, entry);
    return out;
}

}  // namespace odp
