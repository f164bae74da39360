// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/sound_protocol.h"

#include <charconv>

namespace odp::sound {

namespace {

// Converts messages to lines and back. Parse cuts off the verb, the id and the optional argument
// in turn and gives up at the first part that breaks the rules, so a caller never gets a
// half-filled message. Format writes the same shape but does not check its parts.
bool IsVerb(std::string_view word) {
    if (word.empty() || word.size() > 16) return false;
    for (char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

// Printable ASCII without spaces: URIs arrive percent-encoded, numbers are digits.
bool IsArgument(std::string_view word) {
    for (char c : word) {
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

}  // namespace

std::string Format(const Message& message) {
    std::string line = message.verb + ' ' + std::to_string(message.id);
    if (!message.arg.empty()) line += ' ' + message.arg;
    return line;
}

std::optional<Message> Parse(std::string_view line) {
    const size_t verb_end = line.find(' ');
    if (verb_end == std::string_view::npos) return std::nullopt;
    Message message;
    const std::string_view verb = line.substr(0, verb_end);
    if (!IsVerb(verb)) return std::nullopt;
    message.verb = verb;

    std::string_view rest = line.substr(verb_end + 1);
    const size_t id_end = rest.find(' ');
    // Without a second space id_end is npos, and substr then takes the whole rest, as in "play 7".
    const std::string_view id = rest.substr(0, id_end);
    if (id.empty() || id.size() > 10) return std::nullopt;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), message.id);
    // from_chars stops at the first non-digit, so "7x" is caught by the end test; 4294967296 has
    // ten digits but overflows and is caught by the error.
    if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;

    if (id_end != std::string_view::npos) {
        const std::string_view arg = rest.substr(id_end + 1);
        // A trailing space gives an empty argument, and a second argument brings a space with it;
        // both are refused.
        if (arg.empty() || !IsArgument(arg)) return std::nullopt;
        message.arg = arg;
    }
    return message;
}

}  // namespace odp::sound
