#include "platform/qt_music_player.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace {

enum class Outcome { Pending, Loaded, Failed };

Outcome OutcomeOf(const QMediaPlayer& player) {
    if (player.error() != QMediaPlayer::NoError) return Outcome::Failed;
    switch (player.mediaStatus()) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            return Outcome::Loaded;
        case QMediaPlayer::InvalidMedia:
            return Outcome::Failed;
        default:
            return Outcome::Pending;
    }
}

}  // namespace

QtMusicPlayer::QtMusicPlayer(QObject* parent) : MusicPlayer(parent) { PreferGStreamer(); }

QtMusicPlayer::~QtMusicPlayer() { Close(); }

void QtMusicPlayer::PreferGStreamer() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
}

void QtMusicPlayer::Close() {
    // The player goes before the output it plays into.
    if (player_) player_->stop();
    player_.reset();
    output_.reset();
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
    // Only regular files: the decoder would block for good on a pipe or a device.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return false;

    auto output = std::make_unique<QAudioOutput>();
    auto player = std::make_unique<QMediaPlayer>();
    player->setAudioOutput(output.get());

    // Loading is asynchronous; wait for its outcome. User input stays queued meanwhile, so
    // nothing can start another open or press the buttons; ticks go on as under a message box.
    QEventLoop wait;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
    const auto settle = [&] {
        if (OutcomeOf(*player) != Outcome::Pending) wait.quit();
    };
    connect(player.get(), &QMediaPlayer::mediaStatusChanged, &wait, settle);
    connect(player.get(), &QMediaPlayer::errorOccurred, &wait, settle);
    player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (OutcomeOf(*player) == Outcome::Pending) {
        timeout.start(open_timeout_ms);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (OutcomeOf(*player) != Outcome::Loaded) {
        player->stop();
        return false;
    }
    disconnect(player.get(), nullptr, &wait, nullptr);

    output_ = std::move(output);
    player_ = std::move(player);
    file_ = path;
    connect(player_.get(), &QMediaPlayer::playbackStateChanged, this, &MusicPlayer::stateChanged);
    emit stateChanged();
    return true;
}

void QtMusicPlayer::Play() {
    if (!pending_.isEmpty()) {
        const QString path = pending_;
        pending_.clear();
        if (!Load(path)) {
            Close();
            emit stateChanged();
            emit loadFailed();
            return;
        }
    }
    if (player_) player_->play();
}

void QtMusicPlayer::Pause() {
    if (player_ && player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
}

void QtMusicPlayer::Resume() {
    if (player_ && player_->playbackState() == QMediaPlayer::PausedState) player_->play();
}

void QtMusicPlayer::SeekToStart() {
    if (player_) player_->setPosition(0);
}

MusicPlayer::State QtMusicPlayer::state() const {
    if (!pending_.isEmpty()) return State::Stopped;
    if (!player_) return State::NoFile;
    switch (player_->playbackState()) {
        case QMediaPlayer::PlayingState:
            return State::Playing;
        case QMediaPlayer::PausedState:
            return State::Paused;
        default:
            return State::Stopped;
    }
}

QString QtMusicPlayer::fileName() const { return file_; }

qint64 QtMusicPlayer::positionMs() const { return player_ ? player_->position() : 0; }
