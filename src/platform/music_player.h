// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music player behind the Play and Pause buttons. It never keeps the window waiting:
// opening and playing happen in the background, and a file that turns out unplayable is
// reported by openFailed().
#include <QObject>
#include <QString>

class MusicPlayer : public QObject {
    Q_OBJECT
public:
    // As the user sees it: what was last asked for a file open or being opened.
    enum class State { NoFile, Stopped, Playing, Paused };

    using QObject::QObject;
    ~MusicPlayer() override = default;

    // Closes any file open before and opens this one; openFailed() (and no file open) when
    // it cannot be played, at once or once that is known.
    virtual void Open(const QString& path) = 0;
    // Like Open, but the file is only checked to look like a WAV or MIDI file (false, and no
    // file open, when it does not) and loaded by the first Play. The music at start goes
    // this way, so that starting the program does not start the sound system.
    virtual bool OpenForLater(const QString& path) = 0;
    virtual void Play() = 0;   // from the current position
    virtual void Pause() = 0;  // pause only; nothing happens unless it is playing
    virtual void Resume() = 0;
    virtual void SeekToStart() = 0;  // Play after this starts at the beginning
    virtual State state() const = 0;
    virtual QString fileName() const = 0;

signals:
    void stateChanged();
    void openFailed();
};
