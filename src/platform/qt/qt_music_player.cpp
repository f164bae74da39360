// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_music_player.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/sound/music_header.h"
#include "platform/qt/sound_helper_process.h"

namespace {
std::string FileUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded().toStdString();
}
}  // namespace

bool LooksLikeMusic(const QString& path) {
    QFile file(path);
    // The file type is tested before the open, since opening a pipe for reading would block until
    // a writer appears.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(odp::sound::kMusicHeaderSize);
    return odp::sound::HasMusicHeader(std::string_view(head.constData(), size_t(head.size())));
}

QtMusicPlayer::QtMusicPlayer(SoundHelper& helper, QObject* parent)
    : MusicPlayer(parent), helper_(helper) {
    load_timer_.setSingleShot(true);
    connect(&load_timer_, &QTimer::timeout, this, &QtMusicPlayer::OnLoadTimeout);
    connect(&helper_, &SoundHelper::received, this, &QtMusicPlayer::OnMessage);
    connect(&helper_, &SoundHelper::lost, this, [this] { Apply(view_.OnHelperLost()); });
}

void QtMusicPlayer::Open(const QString& path) {
    const QFileInfo info(path);
    // Only regular files go to the helper: a decoder would wait for good on a pipe.
    if (!info.isFile() || !info.isReadable()) {
        Apply(view_.Close());
        file_.clear();
        emit openFailed();
        return;
    }
    // Set before Apply, whose stateChanged() may lead a slot to read fileName(), and which empties
    // the name again on failure.
    file_ = path;
    Apply(view_.Open(FileUri(path)));
}

bool QtMusicPlayer::OpenForLater(const QString& path) {
    if (!LooksLikeMusic(path)) {
        file_.clear();
        Apply(view_.Close());
        return false;
    }
    file_ = path;
    Apply(view_.OpenLater(FileUri(path)));
    return true;
}

void QtMusicPlayer::Play() { Apply(view_.Play()); }
void QtMusicPlayer::Pause() { Apply(view_.Pause()); }
void QtMusicPlayer::Resume() { Apply(view_.Resume()); }
void QtMusicPlayer::SeekToStart() { Apply(view_.SeekToStart()); }
void QtMusicPlayer::AskPosition() { Apply(view_.AskPosition()); }

MusicPlayer::State QtMusicPlayer::state() const {
    using Phase = odp::sound::MusicView::Phase;
    using Playback = odp::sound::MusicView::Playback;
    // Loading is not singled out: the playback is reported whether or not the helper holds the
    // file yet.
    if (view_.phase() == Phase::NoFile || view_.phase() == Phase::Failed) return State::NoFile;
    switch (view_.playback()) {
        case Playback::Playing:
            return State::Playing;
        case Playback::Paused:
            return State::Paused;
        default:
            return State::Stopped;
    }
}

// Carries out one reaction of view_: messages go to the helper in order, then the load timer and
// the file name are brought into line. The signals come last, so a slot that calls state() or
// fileName() finds both settled.
void QtMusicPlayer::Apply(odp::sound::MusicView::Reaction reaction) {
    for (const odp::sound::Message& message : reaction.send) {
        if (!helper_.Send(message)) {
            // No helper to be had: everything it would hold is lost at once.
            reaction = view_.OnHelperLost();
            // The assignment above replaced the list this loop walks, so the loop must end here
            // without touching it again. Whatever the loss itself would send is dropped, as no
            // helper can take it.
            reaction.send.clear();
            break;
        }
    }
    if (view_.loading()) {
        // Further reactions during one load keep its deadline: if id 7 starts loading and another
        // Apply comes 3 s later, the timer still fires at 5 s. A new id gets the full time afresh.
        if (timed_load_ != view_.id() || !load_timer_.isActive()) {
            timed_load_ = view_.id();
            load_timer_.start(open_timeout_ms);
        }
    } else {
        load_timer_.stop();
    }
    if (reaction.failed) file_.clear();
    if (reaction.changed || reaction.failed) emit stateChanged();
    if (reaction.failed) emit openFailed();
}

void QtMusicPlayer::OnMessage(const odp::sound::Message& message) {
    // A position or a start of sound that belongs to another id must not pass for the current
    // file's; such messages still go to view_.
    if (message.id == view_.id()) {
        if (message.verb == odp::sound::kPosition) {
            position_ms_ = QByteArray::fromStdString(message.arg).toLongLong();
            emit positionKnown();
            return;
        }
        if (message.verb == odp::sound::kPlaying) emit soundStarted();
    }
    Apply(view_.OnMessage(message));
}

// Leaves view_ as it is: the failure arrives through the helper's lost() signal and Apply.
void QtMusicPlayer::OnLoadTimeout() {
    // A helper that cannot load a file in this time is stuck: the file fails with it, and
    // the next sound starts a new one.
    if (view_.loading()) helper_.Kill();
}
