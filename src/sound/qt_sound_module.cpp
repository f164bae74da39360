// The sound module over Qt Multimedia: a media player per music file, a sound effect for the
// end sound.
#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "platform/sound_module.h"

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

class QtMusicTrack : public MusicTrack {
public:
    QtMusicTrack(std::unique_ptr<QAudioOutput> output, std::unique_ptr<QMediaPlayer> player,
                 std::function<void()> changed)
        : output_(std::move(output)), player_(std::move(player)) {
        QObject::connect(player_.get(), &QMediaPlayer::playbackStateChanged, player_.get(),
                         [changed = std::move(changed)] {
                             if (changed) changed();
                         });
    }
    ~QtMusicTrack() override {
        // The player goes before the output it plays into.
        player_->stop();
        player_.reset();
    }

    void Play() override { player_->play(); }
    void Pause() override { player_->pause(); }
    void SeekToStart() override { player_->setPosition(0); }
    Playback playback() const override {
        switch (player_->playbackState()) {
            case QMediaPlayer::PlayingState:
                return Playback::Playing;
            case QMediaPlayer::PausedState:
                return Playback::Paused;
            default:
                return Playback::Stopped;
        }
    }
    qint64 positionMs() const override { return player_->position(); }

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

class QtEndSound : public EndSound {
public:
    QtEndSound() {
        QSoundEffect* effect = &effect_;
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error) QApplication::beep();
        });
    }
    bool Play(const QString& path) override {
        // With no audio device a sound effect reports success and plays nothing.
        if (QMediaDevices::defaultAudioOutput().isNull()) return false;
        effect_.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        effect_.play();
        return true;
    }

private:
    QSoundEffect effect_;
};

class QtSoundModule : public SoundModule {
public:
    QtSoundModule() {
        // GStreamer decodes MIDI, and the other backend crashes on play when there is no
        // audio device; the user's own choice stands.
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
            qputenv("QT_MEDIA_BACKEND", "gstreamer");
        }
    }

    std::unique_ptr<MusicTrack> LoadMusic(const QString& path, int timeout_ms,
                                          std::function<void()> changed) override {
        // Only regular files: the decoder would block for good on a pipe or a device.
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable()) return nullptr;

        auto output = std::make_unique<QAudioOutput>();
        auto player = std::make_unique<QMediaPlayer>();
        player->setAudioOutput(output.get());

        // Loading is asynchronous; wait for its outcome. User input stays queued meanwhile,
        // so nothing can start another open or press the buttons; ticks go on as under a
        // message box.
        QEventLoop wait;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
        const auto settle = [&] {
            if (OutcomeOf(*player) != Outcome::Pending) wait.quit();
        };
        QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, &wait, settle);
        QObject::connect(player.get(), &QMediaPlayer::errorOccurred, &wait, settle);
        player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        if (OutcomeOf(*player) == Outcome::Pending) {
            timeout.start(timeout_ms);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (OutcomeOf(*player) != Outcome::Loaded) {
            player->stop();
            return nullptr;
        }
        QObject::disconnect(player.get(), nullptr, &wait, nullptr);
        return std::make_unique<QtMusicTrack>(std::move(output), std::move(player),
                                              std::move(changed));
    }

    std::unique_ptr<EndSound> CreateEndSound() override { return std::make_unique<QtEndSound>(); }
};

}  // namespace

extern "C" Q_DECL_EXPORT SoundModule* odp_sound_module() {
    static QtSoundModule module;
    return &module;
}
