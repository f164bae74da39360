// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window knows of the music playing in the sound helper, and what it asks of it.
// The window never waits for the helper: each operation changes this view at once and
// returns the messages to send; the helper's news arrive later through OnMessage. What the
// user asked for while a file was still loading (play, pause, pause again by leaving) is
// applied the moment the file is loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sound/sound_protocol.h"

namespace odp::sound {

class MusicView {
public:
    enum class Phase {
        NoFile,    // nothing open
        Unloaded,  // a file named, to be loaded by the first Play
        Loading,   // sent to the helper, no answer yet
        Loaded,    // the helper holds it
        Failed,    // the helper could not play it (or never answered); no file open
    };
    enum class Playback { Stopped, Playing, Paused };

    struct Reaction {
        std::vector<Message> send;
        bool changed = false;  // phase or playback changed
        bool failed = false;   // the file just failed to load
    };

    // Closes what was open and loads `uri`.
    Reaction Open(const std::string& uri);
    // Closes what was open; `uri` is loaded by the first Play.
    Reaction OpenLater(const std::string& uri);
    // Closes what was open; no file afterwards.
    Reaction Close();
    // Plays from the current position.
    Reaction Play();
    // Pauses playing music; anything else stays as it is.
    Reaction Pause();
    // Plays paused music on from where it stopped.
    Reaction Resume();
    Reaction SeekToStart();
    // Asks where the music is; the answer comes as a message the caller reads itself.
    Reaction AskPosition() const;

    Reaction OnMessage(const Message& message);
    // The helper is gone (crashed, or killed because it stopped answering): a file being
    // loaded has failed; a loaded one is loaded again by the next Play.
    Reaction OnHelperLost();

    Phase phase() const { return phase_; }
    Playback playback() const { return playback_; }
    uint32_t id() const { return id_; }
    // Whether a load is waiting for the helper's answer, which the caller times.
    bool loading() const { return phase_ == Phase::Loading; }

private:
    Reaction Load();

    Phase phase_ = Phase::NoFile;
    Playback playback_ = Playback::Stopped;
    std::string uri_;
    uint32_t id_ = 0;
};

}  // namespace odp::sound
