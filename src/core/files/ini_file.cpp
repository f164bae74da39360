// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/ini_file.h"

#include <cerrno>

#include "core/files/file_io.h"
#include "core/files/setup_error.h"
#include "core/files/text_lines.h"

namespace odp {
namespace {

// Turns the bytes of a settings file into a list of section, key and value entries and answers
// lookups from it. Load reads the file and hands its bytes to Parse, which keeps the entries in
// file order; Find scans that list, and ReadString and ReadInteger put a fallback on top.
// SetIniValue has its own copy of the line rules and must pick the same key as Find, so the two
// have to change together.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Folds only A to Z, so windows-1250 letters above 0x7F must match byte for byte.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The sign comes before the base prefix: "-$10" gives -16, while "$-10" gives nothing because '-'
// is no digit.
std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // A bare sign, "$" or "0x" has no digits left here.
    if (text.empty()) return std::nullopt;
    int64_t magnitude = 0;
    for (char c : text) {
        const int digit = base == 16 ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // 2^31 itself passes because -2147483648 needs it; the range check below refuses it
        // without the minus. Testing after each digit keeps a long text from overflowing the 64
        // bits.
        if (magnitude > int64_t{1} << 31) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile ini;
    std::string section;
    bool in_section = false;
    ForEachLine(bytes, [&](std::string_view raw) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') return true;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // Text after the bracket is dropped; without a closing bracket the rest of the line is
            // the name.
            section = std::string(Trim(line.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            in_section = true;
            return true;
        }
        const auto eq = line.find('=');
        // Entries above the first header belong to no section and are skipped.
        if (!in_section || eq == std::string_view::npos) return true;
        std::string_view value = Trim(line.substr(eq + 1));
        // Quotes go after the trim, so blanks inside them survive. The size check keeps a lone
        // quote from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        ini.entries_.push_back(
            {section, std::string(Trim(line.substr(0, eq))), std::string(value)});
        return true;
    });
    return ini;
}

IniFile IniFile::Load(const std::string& path) {
    std::string bytes;
    try {
        bytes = ReadFile(path);
    } catch (const FileError& error) {
        // Only a file that is not there means the defaults: those of one that is there would
        // quietly move the data to the working directory.
        const bool missing = error.error_number() == ENOENT;
        // A link to nothing gives ENOENT too; AnythingAt looks at the link itself and so tells it
        // from an absent file.
        const bool dangling = missing && AnythingAt(path);
        if (missing && !dangling) return IniFile{};
        throw SetupError(
            "Soubor nastavení " + path + " nelze přečíst (" +
            (dangling ? "odkaz vede na soubor, který není" : CzechReason(error.error_number())) +
            "); bez něj není známa složka dat.");
    }
    // All of it, however long: the editor changes keys anywhere in the file, and a key it
    // wrote where the reader stopped would be lost to every later start.
    return Parse(bytes);
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    for (const Entry& e : entries_) {
        if (SameName(e.section, section) && SameName(e.key, key)) return e.value;
    }
    return std::nullopt;
}

// A key with nothing after its '=' gives an empty text, not the fallback.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
    return Find(section, key).value_or(fallback);
}

// The fallback also stands in for a value that is no number or does not fit 32 bits.
int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                             int32_t fallback) const {
    const auto text = Find(section, key);
    if (!text) return fallback;
    return ParseWholeNumber(*text).value_or(fallback);
}

}  // namespace odp
