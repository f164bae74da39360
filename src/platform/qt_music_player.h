#pragma once
#ifndef ODP_REAL_PLATFORM
#error "qt_music_player.h belongs to the real platform and the tests of the real sound"
#endif
#include <memory>

#include "platform/music_player.h"
#include "platform/sound_module.h"

// The music player over the sound module. Each file gets a track of its own, so a file that
// failed leaves nothing behind for the next one. The module is loaded on the first file that
// has to be played.
class QtMusicPlayer : public MusicPlayer {
    Q_OBJECT
public:
    explicit QtMusicPlayer(SoundModuleSource sound = SoundModuleNextToProgram,
                           QObject* parent = nullptr);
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

private:
    void Close();
    bool Load(const QString& path);

    SoundModuleSource sound_;
    QString pending_;  // opened for later, not loaded yet
    std::unique_ptr<MusicTrack> track_;
    QString file_;
};
