#pragma once
// The music player behind the Play and Pause buttons.
#include <QObject>
#include <QString>

class MusicPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { NoFile, Stopped, Playing, Paused };

    using QObject::QObject;
    ~MusicPlayer() override = default;

    // Closes any file open before; false (and no file open) when the file cannot be opened.
    virtual bool Open(const QString& path) = 0;
    // Like Open, but a player may put off the costly part until Play, and report a file
    // that then fails by loadFailed(). The music at start goes this way, so that starting
    // the program does not wait for the whole sound system.
    virtual bool OpenForLater(const QString& path) { return Open(path); }
    virtual void Play() = 0;   // from the current position
    virtual void Pause() = 0;  // pause only; fails quietly with no file
    virtual void Resume() = 0;
    virtual void SeekToStart() = 0;  // returns when the position is at the start
    virtual State state() const = 0;
    virtual QString fileName() const = 0;

signals:
    void stateChanged();
    void loadFailed();
};
