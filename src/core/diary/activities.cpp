// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/activities.h"

#include <array>

namespace odp {
namespace {

// Turns the diary's one-character run codes into numbers and UTF-8 names. Both name lookups share
// one helper and differ only in what they give for '0', and the table label pads the report's
// name. The order here carries meaning: entry 0 belongs to code '1', so moving a name changes what
// recorded diaries say.
constexpr std::array<std::string_view, kActivityCount> kNames{
    "Komunikace", "Moje", "Práce s PC", "Programování", "Různé", "Škola", "Web", "Zábava"};

constexpr std::size_t kTableLabelWidth = 16;

std::string_view NameOr(char code, std::string_view none) {
    const int number = ActivityCodeNumber(code);
    if (number < 0) return {};
    return number == 0 ? none : kNames[static_cast<std::size_t>(number - 1)];
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so "Škola" counts 5 characters
    // and not its 6 bytes.
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

char ActivityCode(int32_t index) { return static_cast<char>('0' + index + 1); }

int ActivityCodeNumber(char code) { return code >= '0' && code <= '8' ? code - '0' : -1; }

std::string ActivityItem(int32_t index) {
    std::string item(1, ActivityCode(index));
    item.append(" - ").append(kNames.at(static_cast<std::size_t>(index)));
    return item;
}

std::string_view ActivityName(char code) { return NameOr(code, "Ukončení!!!"); }

std::string_view ReportActivityName(char code) { return NameOr(code, "Alt+F4!"); }

std::string ActivityTableLabel(char code) {
    std::string label("  ");
    label.append(ReportActivityName(code));
    const std::size_t width = CharacterCount(label);
    if (width < kTableLabelWidth) label.append(kTableLabelWidth - width, ' ');
    return label;
}

}  // namespace odp
