// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#ifndef ODP_REAL_PLATFORM
#error "qt_music_player.h belongs to the real platform and the tests of the real sound"
#endif
#include <QTimer>

#include "core/sound/music_view.h"
#include "platform/music_player.h"

class SoundHelper;

// Whether the file starts like a WAV or a MIDI file.
bool LooksLikeMusic(const QString& path);

// The music player over the sound helper. The window's view of the music changes at once;
// the helper follows. A helper that does not answer a load in time is killed, and the file
// counts as unplayable.
class QtMusicPlayer : public MusicPlayer {
    Q_OBJECT
public:
    explicit QtMusicPlayer(SoundHelper& helper, QObject* parent = nullptr);

    void Open(const QString& path) override;
    bool OpenForLater(const QString& path) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void SeekToStart() override;
    State state() const override;
    QString fileName() const override { return file_; }

    // For tests and benchmarks: whether the helper holds the file, where the music was at
    // the last answer to AskPosition (positionKnown() tells), and when sound set out.
    bool loaded() const { return view_.phase() == odp::sound::MusicView::Phase::Loaded; }
    void AskPosition();
    qint64 positionMs() const { return position_ms_; }

    // How long a load may take before the helper counts as stuck.
    int open_timeout_ms = 5000;

signals:
    void positionKnown();
    void soundStarted();

private:
    void Apply(odp::sound::MusicView::Reaction reaction);
    void OnMessage(const odp::sound::Message& message);
    void OnLoadTimeout();

    SoundHelper& helper_;
    odp::sound::MusicView view_;
    QString file_;
    QTimer load_timer_;
    uint32_t timed_load_ = 0;
    qint64 position_ms_ = 0;
};
