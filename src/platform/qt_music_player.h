#pragma once
#include <memory>

#include "platform/music_player.h"

class QAudioOutput;
class QMediaPlayer;

// The music player over Qt Multimedia. Each file gets a player of its own, so a file that
// failed leaves nothing behind for the next one.
class QtMusicPlayer : public MusicPlayer {
    Q_OBJECT
public:
    explicit QtMusicPlayer(QObject* parent = nullptr);
    ~QtMusicPlayer() override;

    // Waits (with events, but no user input) until the file is loaded or has failed.
    bool Open(const QString& path) override;
    // Checks only that the file is a readable WAV or MIDI file; it is loaded on Play.
    bool OpenForLater(const QString& path) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void SeekToStart() override;
    State state() const override;
    QString fileName() const override;
    // Where the music is, in milliseconds from the start of the file.
    qint64 positionMs() const;

    // How long an open may take before the file counts as unplayable.
    int open_timeout_ms = 5000;

    // Picks the GStreamer backend of Qt Multimedia unless the user chose one: it is the one
    // that decodes MIDI, and the other one crashes on play when there is no audio device.
    static void PreferGStreamer();

private:
    void Close();
    bool Load(const QString& path);

    QString pending_;  // opened for later, not loaded yet

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    QString file_;
};
