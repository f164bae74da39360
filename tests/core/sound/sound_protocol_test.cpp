// SPDX-License-Identifier: GPL-3.0-or-later
// The lines between the program and its sound helper: what is written reads back the same,
// and anything else on the line is no message.
#include "core/sound/sound_protocol.h"

#include <gtest/gtest.h>

namespace {

using odp::sound::Message;

TEST(SoundProtocol, RoundTrip) {
    const Message messages[] = {
        {"open", 1, "file:///home/ji%C5%99%C3%AD/hudba%20nov%C3%A1.wav"},
        {"play", 4294967295u, ""},
        {"position", 7, "123456"},
        {"chime-failed", 0, ""},
    };
    for (const Message& message : messages) {
        const std::string line = odp::sound::Format(message);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(odp::sound::Parse(line), message) << line;
    }
    EXPECT_EQ(odp::sound::Format({"seek0", 3, ""}), "seek0 3");
}

TEST(SoundProtocol, RejectsMalformedLines) {
    const char* lines[] = {
        "",
        "play",
        "play ",
        "play x",
        "play -1",
        "play 4294967296",
        "play 12345678901",
        "Play 1",
        "play 1 ",
        "play 1 two words",
        "open 1 file:///a\tb",
        "open 1 file:///\x01",
        "open 1 file:///\xc5\x99",
        "play  1",
        "averyveryverylongverb 1",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(odp::sound::Parse(line).has_value()) << '"' << line << '"';
    }
}

}  // namespace
