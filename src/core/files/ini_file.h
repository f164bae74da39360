// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reader for the private-profile (INI) format the settings file is written in. Section
// and key names match regardless of letter case; the first occurrence wins.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odp {

class IniFile {
public:
    static IniFile Parse(std::string_view bytes);
    // A missing file gives an empty profile; one that is there but cannot be read (no
    // permission, a folder, a FIFO, a link to nothing) throws SetupError.
    static IniFile Load(const std::string& path);

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& fallback) const;
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;

private:
    struct Entry {
        std::string section, key, value;
    };
    std::vector<Entry> entries_;
};

// Decimal with an optional sign, or hexadecimal after "$", "0x" or "0X", within signed
// 32 bits; anything else (an empty text included) gives nothing.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

}  // namespace odp
