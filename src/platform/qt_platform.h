#pragma once
// The windows reach the system through platform.h only; the program's main() alone picks
// this implementation.
#ifndef ODP_REAL_PLATFORM
#error "qt_platform.h belongs to main() and the tests of the real platform"
#endif
#include <memory>

#include "platform/platform.h"
#include "platform/sound_module.h"

// The real platform: Qt message boxes and dialogs, the system clocks, window requests to
// the window manager, and the sound module, loaded on the first sound.
class QtPlatform : public Platform {
public:
    explicit QtPlatform(SoundModuleSource sound = SoundModuleNextToProgram);
    ~QtPlatform() override;

    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    QString AskMusicFile(QWidget* parent) override;
    uint32_t TickCount() override;
    uint32_t HighResolutionCounter() override;
    QDateTime Now() override;
    void StretchOverScreen(QWidget* window) override;
    void BringToFront(QWidget* window) override;
    void RestoreApplication(QWidget* window) override;
    bool ApplicationActive() override;
    void WatchApplicationActive(QObject* context,
                                std::function<void(bool active)> changed) override;
    MusicPlayer& Music() override;
    void PlayEndSound(const QString& path) override;

private:
    SoundModuleSource sound_;
    std::unique_ptr<MusicPlayer> music_;
    std::unique_ptr<EndSound> end_sound_;
};
