// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/music_view.h"

namespace odp::sound {

// Keeps a small state machine for one music file and turns each operation into messages for the
// caller to send. phase_ follows what the helper holds, while playback_ records what the user
// wants, so a wish made during loading waits there until OnMessage sees the file loaded. Each load
// takes a new id_, and messages with any other id are dropped.
MusicView::Reaction MusicView::Load() {
    ++id_;
    phase_ = Phase::Loading;
    return {{{kOpen, id_, uri_}}, true, false};
}

// Only an open message goes out, with no close for an earlier file; the new id makes late news of
// that file harmless.
MusicView::Reaction MusicView::Open(const std::string& uri) {
    uri_ = uri;
    playback_ = Playback::Stopped;
    return Load();
}

MusicView::Reaction MusicView::Close() {
    Reaction reaction;
    if (phase_ == Phase::Loading || phase_ == Phase::Loaded) {
        // Built before id_ moves on, so that the close names the file the helper knows.
        reaction.send.push_back({kClose, id_, {}});
    }
    ++id_;  // whatever the helper still says of the file before concerns nobody
    reaction.changed = phase_ != Phase::NoFile || playback_ != Playback::Stopped;
    phase_ = Phase::NoFile;
    playback_ = Playback::Stopped;
    uri_.clear();
    return reaction;
}

MusicView::Reaction MusicView::OpenLater(const std::string& uri) {
    Reaction reaction = Close();
    // Has to follow Close(), which clears uri_.
    uri_ = uri;
    phase_ = Phase::Unloaded;
    reaction.changed = true;
    return reaction;
}

MusicView::Reaction MusicView::Play() {
    Reaction reaction;
    switch (phase_) {
        case Phase::NoFile:
        case Phase::Failed:
            return reaction;
        case Phase::Unloaded:
            // Load sends only the open; the play message follows from OnMessage, once playback_ is
            // set to Playing below.
            reaction = Load();
            break;
        case Phase::Loaded:
            reaction.send.push_back({kPlay, id_, {}});
            break;
        case Phase::Loading:
            break;
    }
    // Load has already reported a change. Play on music that is already playing sends the message
    // again but reports none.
    reaction.changed = reaction.changed || playback_ != Playback::Playing;
    playback_ = Playback::Playing;
    return reaction;
}

MusicView::Reaction MusicView::Pause() {
    Reaction reaction;
    if (playback_ != Playback::Playing) return reaction;
    playback_ = Playback::Paused;
    reaction.changed = true;
    // During loading nothing is sent: OnMessage then finds Paused and leaves the file waiting at
    // its start.
    if (phase_ == Phase::Loaded) reaction.send.push_back({kPause, id_, {}});
    return reaction;
}

MusicView::Reaction MusicView::Resume() {
    Reaction reaction;
    if (playback_ != Playback::Paused) return reaction;
    playback_ = Playback::Playing;
    reaction.changed = true;
    if (phase_ == Phase::Loaded) reaction.send.push_back({kPlay, id_, {}});
    return reaction;
}

MusicView::Reaction MusicView::SeekToStart() {
    // A file still to be loaded starts at its beginning anyway.
    if (phase_ != Phase::Loaded) return {};
    return {{{kSeekToStart, id_, {}}}, false, false};
}

MusicView::Reaction MusicView::AskPosition() const {
    if (phase_ != Phase::Loaded) return {};
    return {{{kPosition, id_, {}}}, false, false};
}

MusicView::Reaction MusicView::OnMessage(const Message& message) {
    Reaction reaction;
    if (message.id != id_) return reaction;  // news of a file replaced since
    if (message.verb == kLoaded && phase_ == Phase::Loading) {
        phase_ = Phase::Loaded;
        reaction.changed = true;
        // A loaded file waits paused at its start: only a wish to play needs saying.
        if (playback_ == Playback::Playing) reaction.send.push_back({kPlay, id_, {}});
    } else if (message.verb == kFailed && phase_ == Phase::Loading) {
        phase_ = Phase::Failed;
        playback_ = Playback::Stopped;
        reaction.changed = true;
        reaction.failed = true;
    } else if (message.verb == kEnded && phase_ == Phase::Loaded &&
               playback_ != Playback::Stopped) {
        // The phase stays Loaded, so the next Play sends just a play message instead of opening
        // the file again.
        playback_ = Playback::Stopped;
        reaction.changed = true;
    }
    return reaction;
}

MusicView::Reaction MusicView::OnHelperLost() {
    Reaction reaction;
    if (phase_ == Phase::Loading) {
        phase_ = Phase::Failed;
        playback_ = Playback::Stopped;
        reaction.changed = true;
        reaction.failed = true;
    } else if (phase_ == Phase::Loaded) {
        // Messages of the lost helper that are still on their way no longer match. uri_ is kept,
        // because the next Play loads from it.
        ++id_;
        phase_ = Phase::Unloaded;
        playback_ = Playback::Stopped;
        reaction.changed = true;
    }
    return reaction;
}

}  // namespace odp::sound
