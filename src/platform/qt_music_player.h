#pragma once
#include <QMediaPlayer>
#include <memory>

#include "platform/music_player.h"

class QAudioOutput;

// The music player over Qt Multimedia.
class QtMusicPlayer : public MusicPlayer {
    Q_OBJECT
public:
    explicit QtMusicPlayer(QObject* parent = nullptr);
    ~QtMusicPlayer() override;

    bool Open(const QString& path) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void SeekToStart() override;
    State state() const override;
    QString fileName() const override;

private:
    void Close();

    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    QString file_;
    bool open_ = false;
};
