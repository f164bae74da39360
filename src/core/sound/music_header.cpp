// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/music_header.h"

namespace odp::sound {

// Recognises WAV by "RIFF" plus "WAVE" at byte 8, checking the length first, and MIDI by "MThd".
bool HasMusicHeader(std::string_view head) {
    const bool wav = head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WAVE";
    return wav || head.starts_with("MThd");
}

}  // namespace odp::sound
