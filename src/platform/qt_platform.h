#pragma once
#include <memory>

#include "platform/platform.h"

// The real platform: Qt message boxes and dialogs, the system clocks, window requests to
// the window manager, and Qt Multimedia.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    QString AskMusicFile(QWidget* parent) override;
    uint32_t TickCount() override;
    uint32_t HighResolutionCounter() override;
    QDateTime Now() override;
    void StretchOverScreen(QWidget* window) override;
    bool BringToFront(QWidget* window) override;
    void RestoreApplication(QWidget* window) override;
    void SetApplicationTitle(const QString& title) override;
    QString ApplicationTitle() const override;
    MusicPlayer& Music() override;
    void PlayEndSound(const QString& path) override;

private:
    QString application_title_;
    std::unique_ptr<MusicPlayer> music_;
    std::unique_ptr<class QSoundEffect> end_sound_;
};
