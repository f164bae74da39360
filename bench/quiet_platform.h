/*
 * Implements Platform and MusicPlayer with fixed or in-memory answers, so a caller can run without
 * windows, sound or waiting. Error texts are the exception and go to stderr. Both tick counters
 * move only when they are read, so the same sequence of calls sees the same values on each new
 * object. The player that Music() hands out is a member and lives exactly as long as its platform.
 */
#pragma once
// A platform for benchmarks: answers at once, shows nothing and plays nothing.
#include <cstdio>
#include <functional>

#include "platform/music_player.h"
#include "platform/platform.h"

class SilentPlayer : public MusicPlayer {
public:
    bool Open(const QString&) override { return false; }
    void Play() override {}
    void Pause() override {}
    void Resume() override {}
    void SeekToStart() override {}
    State state() const override { return State::NoFile; }
    QString fileName() const override { return {}; }
};

// Answers at once and shows nothing.
class QuietPlatform : public Platform {
public:
    void ShowMessage(QWidget*, const QString&) override {}
    void ShowError(QWidget*, const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
    QString AskMusicFile(QWidget*) override { return {}; }
    // The first call gives 1007 and the second 1014; being unsigned, the count wraps around at 32
    // bits.
    uint32_t TickCount() override { return tick_ += 7; }
    uint32_t HighResolutionCounter() override { return ++counter_; }
    QDateTime Now() override { return now ? now() : QDateTime(QDate(2100, 1, 2), QTime(10, 30)); }
    std::function<QDateTime()> now;  // a fixed time unless set
    void StretchOverScreen(QWidget*) override {}
    void BringToFront(QWidget*) override {}
    void RestoreApplication(QWidget*) override {}
    bool ApplicationActive() override { return true; }
    void WatchApplicationActive(QObject*, std::function<void(bool)>) override {}
    MusicPlayer& Music() override { return player_; }
    void PlayEndSound(const QString&) override {}

private:
    uint32_t tick_ = 1000;
    uint32_t counter_ = 0;
    SilentPlayer player_;
};
