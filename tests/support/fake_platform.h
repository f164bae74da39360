// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A platform for tests: records what the program asked for and answers as told, at once.
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/music_player.h"
#include "platform/platform.h"

class FakeMusicPlayer : public MusicPlayer {
    Q_OBJECT
public:
    // Answers at once: openFailed() comes from within Open.
    void Open(const QString& path) override;
    bool OpenForLater(const QString& path) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void SeekToStart() override;
    State state() const override { return state_; }
    QString fileName() const override { return file_; }

    QStringList unopenable;  // paths whose open fails
    QStringList calls;       // "open <path>", "play", "pause", "resume", "seek"
    int position = 0;        // seconds into the file

private:
    State state_ = State::NoFile;
    QString file_;
};

class FakePlatform : public Platform {
public:
    // Fails the test when a box it declared was never shown.
    ~FakePlatform() override;

    // The boxes a test expects. Each declaration lets one box through: a message with exactly
    // `text`, or whose whole text `pattern` matches, or an error box whose whole text
    // `pattern` matches (error boxes carry the system's reason). A box that no declaration
    // lets through fails the test at once, as does a file dialog no answer was queued for.
    void ExpectMessage(const QString& text, int times = 1);
    void ExpectMessageMatching(const QString& pattern, int times = 1);
    void ExpectError(const QString& pattern, int times = 1);
    // For benchmarks: every box and dialog is let through and answered at once, and error
    // boxes are printed, since nobody sees them otherwise.
    bool quiet = false;

    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    QString AskMusicFile(QWidget* parent) override;
    QString AskImageFile(QWidget* parent) override;
    uint32_t TickCount() override { return tick; }
    uint32_t HighResolutionCounter() override { return ++counter; }
    QDateTime Now() override { return now; }
    void StretchOverScreen(QWidget* window) override;
    void BringToFront(QWidget* window) override;
    void RestoreApplication(QWidget* window) override;
    bool ApplicationActive() override { return active_; }
    void WatchApplicationActive(QObject* context,
                                std::function<void(bool active)> changed) override;
    std::optional<quintptr> ActiveWindow() override { return active_window_; }
    void WatchActiveWindow(QObject* context, std::function<void()> changed) override;
    void Alert(QWidget* window) override;
    MusicPlayer& Music() override { return music; }
    // As the desktop would report it: the watcher hears of a change only.
    void SetApplicationActive(bool active);
    // The window manager's active window, empty where it publishes none (the default).
    void SetActiveWindow(std::optional<quintptr> window);
    void PlayEndSound(const QString& path) override { end_sounds << path; }

    // What was shown, in order; "\r" stands as the program wrote it.
    QStringList messages;
    QStringList errors;
    // Runs while a message or error box "is open", as a nested event loop would.
    std::function<void(const QString&)> while_message_open;
    QStringList music_answers;  // next answers of the open dialog ("" = cancel)
    int music_dialogs = 0;
    QStringList image_answers;  // next answers of the save dialog ("" = cancel)

    uint32_t tick = 1000;
    uint32_t counter = 0;
    QDateTime now{QDate(2007, 12, 13), QTime(8, 15)};
    int stretches = 0;
    int bring_to_front = 0;
    int restores = 0;
    bool grant_front = true;  // a granted request makes the application active
    // A granted request also makes the window the window manager's active one; a refused one
    // may still make the toolkit call the application active, as Qt does on X11.
    bool toolkit_active_when_refused = false;
    QStringList alerts;  // the window titles attention was asked for
    QStringList end_sounds;
    FakeMusicPlayer music;

private:
    struct Expected {
        bool error;
        QRegularExpression pattern;
        int left;
    };
    void Check(bool error, const QString& text);

    std::vector<Expected> expected_;
    bool active_ = true;
    QPointer<QObject> watcher_;
    std::function<void(bool)> active_changed_;
    std::optional<quintptr> active_window_;
    QPointer<QObject> window_watcher_;
    std::function<void()> active_window_changed_;
};
