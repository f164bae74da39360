/*
 * Plays one music file at a time through a track from the sound module. Open loads the track at
 * once, while OpenForLater only checks the file's first bytes and remembers the path, which the
 * next Play loads. The state is not stored but worked out from the remembered path and the track
 * on each call.
 */
#include "platform/qt_music_player.h"

#include <QFile>
#include <QFileInfo>

QtMusicPlayer::QtMusicPlayer(SoundModuleSource sound, QObject* parent)
    : MusicPlayer(parent), sound_(std::move(sound)) {}

QtMusicPlayer::~QtMusicPlayer() { Close(); }

void QtMusicPlayer::Close() {
    track_.reset();
    file_.clear();
    pending_.clear();
}

bool QtMusicPlayer::Open(const QString& path) {
    Close();
    emit stateChanged();
    return Load(path);
}

bool QtMusicPlayer::OpenForLater(const QString& path) {
    Close();
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        emit stateChanged();
        return false;
    }
    // A WAV file starts with RIFF, four bytes of size and then WAVE, so 12 bytes decide; a shorter
    // file can still pass as MIDI by its first four.
    const QByteArray head = file.read(12);
    const bool wav = head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
    const bool midi = head.startsWith("MThd");
    if (wav || midi) {
        pending_ = path;
        file_ = path;
    }
    emit stateChanged();
    return wav || midi;
}

bool QtMusicPlayer::Load(const QString& path) {
    SoundModule* sound = sound_ ? sound_() : nullptr;
    if (!sound) return false;
    track_ = sound->LoadMusic(path, open_timeout_ms, [this] { emit stateChanged(); });
    if (!track_) return false;
    file_ = path;
    emit stateChanged();
    return true;
}

void QtMusicPlayer::Play() {
    if (!pending_.isEmpty()) {
        const QString path = pending_;
        // Cleared before loading, as state() answers Stopped while a path is pending, whatever the
        // track does; the copy keeps the path for Load.
        pending_.clear();
        if (!Load(path)) {
            // Empties the file name as well, so listeners of both signals find NoFile.
            Close();
            emit stateChanged();
            emit loadFailed();
            return;
        }
    }
    if (track_) track_->Play();
}

void QtMusicPlayer::Pause() {
    if (track_ && track_->playback() == MusicTrack::Playback::Playing) track_->Pause();
}

void QtMusicPlayer::Resume() {
    if (track_ && track_->playback() == MusicTrack::Playback::Paused) track_->Play();
}

void QtMusicPlayer::SeekToStart() {
    if (track_) track_->SeekToStart();
}

MusicPlayer::State QtMusicPlayer::state() const {
    if (!pending_.isEmpty()) return State::Stopped;
    if (!track_) return State::NoFile;
    switch (track_->playback()) {
        case MusicTrack::Playback::Playing:
            return State::Playing;
        case MusicTrack::Playback::Paused:
            return State::Paused;
        default:
            return State::Stopped;
    }
}

QString QtMusicPlayer::fileName() const { return file_; }

qint64 QtMusicPlayer::positionMs() const { return track_ ? track_->positionMs() : 0; }
