// SPDX-License-Identifier: GPL-3.0-or-later
// WAV and MIDI files are told by their first bytes; playlists and everything else are not
// music, whatever their names.
#include "core/sound/music_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(MusicHeader, TellsWavAndMidiFromEverythingElse) {
    const struct {
        std::string head;
        bool music;
    } cases[] = {
        {"RIFF\x52\x82\x04\0WAVE"s, true},
        {"RIFF\0\0\0\0WAVEfmt "s, true},
        {"MThd\0\0\0\x06\0\0\0\x01"s, true},
        {"MThd", true},  // the rest is the decoder's to judge
        {"RIFF\0\0\0\0AVI "s, false},
        {"RIFF\0\0\0\0WAV"s, false},
        {"RIFF\0\0\0\0wave"s, false},
        {"riff\0\0\0\0WAVE"s, false},
        {"RIFF", false},
        {"MTh", false},
        {"#EXTM3U\n#EXT-", false},
        {"<?xml version", false},
        {"<MPD xmlns=\"u", false},
        {"OggS\0\x02\0\0\0\0\0\0"s, false},
        {"ID3\x04\0\0\0\0\0\0\0\0"s, false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odp::sound::HasMusicHeader(c.head), c.music) << '"' << c.head << '"';
    }
}

}  // namespace
