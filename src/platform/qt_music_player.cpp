#include "platform/qt_music_player.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace {
// How long an open may take before the file counts as unplayable.
constexpr int kOpenTimeoutMs = 5000;
}  // namespace

QtMusicPlayer::QtMusicPlayer(QObject* parent) : MusicPlayer(parent) {}
QtMusicPlayer::~QtMusicPlayer() = default;

void QtMusicPlayer::Close() {
    if (player_) player_->stop();
    player_.reset();
    output_.reset();
    open_ = false;
    file_.clear();
}

bool QtMusicPlayer::Open(const QString& path) {
    Close();
    emit stateChanged();
    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
    QEventLoop wait;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &wait,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::LoadedMedia ||
                             status == QMediaPlayer::InvalidMedia) {
                             wait.quit();
                         }
                     });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &wait, &QEventLoop::quit);
    player_->setSource(QUrl::fromLocalFile(path));
    if (player_->mediaStatus() != QMediaPlayer::LoadedMedia &&
        player_->error() == QMediaPlayer::NoError) {
        timeout.start(kOpenTimeoutMs);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (player_->mediaStatus() != QMediaPlayer::LoadedMedia ||
        player_->error() != QMediaPlayer::NoError) {
        Close();
        return false;
    }
    QObject::connect(player_.get(), &QMediaPlayer::playbackStateChanged, this,
                     &MusicPlayer::stateChanged);
    file_ = path;
    open_ = true;
    emit stateChanged();
    return true;
}

void QtMusicPlayer::Play() {
    if (open_) player_->play();
}
void QtMusicPlayer::Pause() {
    if (open_ && player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
}
void QtMusicPlayer::Resume() {
    if (open_ && player_->playbackState() == QMediaPlayer::PausedState) player_->play();
}
void QtMusicPlayer::SeekToStart() {
    if (open_) player_->setPosition(0);
}

MusicPlayer::State QtMusicPlayer::state() const {
    if (!open_) return State::NoFile;
    switch (player_->playbackState()) {
        case QMediaPlayer::PlayingState: return State::Playing;
        case QMediaPlayer::PausedState: return State::Paused;
        default: return State::Stopped;
    }
}

QString QtMusicPlayer::fileName() const { return file_; }
