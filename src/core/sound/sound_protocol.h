// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines that pass between the program and its sound helper, one message per line:
// a verb, the number of the music file it concerns, and at most one argument without
// spaces (a percent-encoded file URI, a position in milliseconds). Music files are numbered
// so that news of a file replaced in the meantime can be told apart and ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odp::sound {

// To the helper.
inline constexpr char kOpen[] = "open";          // id uri: load, paused at the start
inline constexpr char kPlay[] = "play";          // id
inline constexpr char kPause[] = "pause";        // id
inline constexpr char kSeekToStart[] = "seek0";  // id
inline constexpr char kPosition[] = "position";  // id: asks; the answer carries milliseconds
inline constexpr char kClose[] = "close";        // id: stop and forget the file
inline constexpr char kChime[] = "chime";        // 0 uri: the end sound, in the background

// From the helper.
inline constexpr char kLoaded[] = "loaded";             // id
inline constexpr char kFailed[] = "failed";             // id: the file cannot be played
inline constexpr char kPlaying[] = "playing";           // id: sound is on its way out
inline constexpr char kEnded[] = "ended";               // id: at the end of the file, stopped
inline constexpr char kChimeFailed[] = "chime-failed";  // 0: the end sound cannot be heard

struct Message {
    std::string verb;
    uint32_t id = 0;
    std::string arg;

    bool operator==(const Message&) const = default;
};

// Without the newline.
std::string Format(const Message& message);
// A line without its newline; nullopt for anything that is not a well-formed message.
std::optional<Message> Parse(std::string_view line);

}  // namespace odp::sound
