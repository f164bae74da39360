// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small pieces of reading what a user typed into a field, or wrote by hand into the
// settings file, and of writing a time back: blanks around, plain decimal digits, "05".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odp {

// Without the spaces and tabs around it.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Up to `max_digits` decimal digits, nothing else.
inline std::optional<int32_t> DecimalDigits(std::string_view text, std::size_t max_digits) {
    if (text.empty() || text.size() > max_digits) return std::nullopt;
    int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// 0 to 99 as two digits.
inline std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

}  // namespace odp
