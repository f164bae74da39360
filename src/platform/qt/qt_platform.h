// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows reach the system through platform.h only; the program's main() alone picks
// this implementation.
#ifndef ODP_REAL_PLATFORM
#error "qt_platform.h belongs to main() and the tests of the real platform"
#endif
#include <QList>
#include <memory>

#include "platform/platform.h"

class QtMusicPlayer;
class SoundHelper;
class X11ActiveWindow;

// The real platform: Qt message boxes and dialogs, the system clocks, window requests to
// the window manager, and the sound helper, started on the first sound.
class QtPlatform : public Platform {
public:
    // `sound_helper` is the helper's executable.
    explicit QtPlatform(const QString& sound_helper = SoundHelperPath());
    ~QtPlatform() override;

    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    QString AskMusicFile(QWidget* parent) override;
    QString AskImageFile(QWidget* parent) override;
    uint32_t TickCount() override;
    // The same count for what runs without a window (the command line).
    static uint32_t SystemTickCount();
    uint32_t HighResolutionCounter() override;
    QDateTime Now() override;
    void StretchOverScreen(QWidget* window) override;
    void AlignWithScreen(QWidget* window, QScreen* screen) override;
    void BringToFront(QWidget* window) override;
    void RestoreApplication(QWidget* window) override;
    bool ApplicationActive() override;
    void WatchApplicationActive(QObject* context,
                                std::function<void(bool active)> changed) override;
    std::optional<quintptr> ActiveWindow() override;
    void WatchActiveWindow(QObject* context, std::function<void()> changed) override;
    void Alert(QWidget* window) override;
    MusicPlayer& Music() override;
    void PlayEndSound(const QString& path) override;

    SoundHelper& soundHelper() { return *sound_; }
    QtMusicPlayer& musicPlayer() { return *music_; }

private:
    static QString SoundHelperPath();
    X11ActiveWindow* ActiveWindowWatcher();

    std::unique_ptr<SoundHelper> sound_;
    std::unique_ptr<QtMusicPlayer> music_;
    std::unique_ptr<X11ActiveWindow> active_window_;  // made on first use, on X11 only
    bool active_window_tried_ = false;
    QList<quintptr> urgent_;  // windows marked urgent until the window manager activates them
};
