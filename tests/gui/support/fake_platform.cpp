/*
 * Takes the place of the music player and the desktop in tests: calls are logged in lists and
 * counters, and answers come from fields the test sets beforehand. Open must succeed before Play,
 * Pause and Resume can change the state, though a call without effect is still logged and
 * signalled.
 */
#include "fake_platform.h"

#include <QFileInfo>

bool FakeMusicPlayer::Open(const QString& path) {
    calls << QStringLiteral("open ") + path;
    state_ = State::NoFile;
    file_.clear();
    // The old file is dropped by now, so a failed open leaves none loaded.
    if (unopenable.contains(path) || !QFileInfo(path).isFile()) {
        emit stateChanged();
        return false;
    }
    file_ = path;
    state_ = State::Stopped;
    position = 0;
    emit stateChanged();
    return true;
}

void FakeMusicPlayer::Play() {
    calls << QStringLiteral("play");
    if (state_ != State::NoFile) state_ = State::Playing;
    emit stateChanged();
}

void FakeMusicPlayer::Pause() {
    calls << QStringLiteral("pause");
    if (state_ == State::Playing) state_ = State::Paused;
    emit stateChanged();
}

void FakeMusicPlayer::Resume() {
    calls << QStringLiteral("resume");
    if (state_ == State::Paused) state_ = State::Playing;
    emit stateChanged();
}

void FakeMusicPlayer::SeekToStart() {
    calls << QStringLiteral("seek");
    position = 0;
}

void FakePlatform::ShowMessage(QWidget*, const QString& text) {
    messages << text;
    // Runs before returning, so a test can act while the box counts as open.
    if (while_message_open) while_message_open(text);
}

void FakePlatform::ShowError(QWidget*, const QString& text) {
    errors << text;
    if (while_message_open) while_message_open(text);
}

QString FakePlatform::AskMusicFile(QWidget*) {
    ++music_dialogs;
    return music_answers.isEmpty() ? QString() : music_answers.takeFirst();
}

void FakePlatform::StretchOverScreen(QWidget*) { ++stretches; }

bool FakePlatform::BringToFront(QWidget*) {
    ++bring_to_front;
    return grant_front;
}

void FakePlatform::RestoreApplication(QWidget*) { ++restores; }
