// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program plays WAV and MIDI files, told by their first bytes rather than by their
// names. Whatever else a media framework would take for sound includes playlists whose
// parts it fetches over the network, so nothing else is handed to it.
#include <cstddef>
#include <string_view>

namespace odp::sound {

// As many bytes as the check reads from the start of a file.
inline constexpr std::size_t kMusicHeaderSize = 12;

// Whether `head`, the first bytes of a file (kMusicHeaderSize of them, or the whole of a
// shorter file), begin a WAV or a MIDI file.
bool HasMusicHeader(std::string_view head);

}  // namespace odp::sound
