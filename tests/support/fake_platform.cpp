// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_platform.h"

#include <QFileInfo>
#include <QTest>
#include <QWidget>

// Plays the desktop and the music player in memory, answering from what the test set beforehand. A
// shown box is recorded, goes through Check, which uses up one matching declaration or fails the
// test, and only then reaches the test's callback. Dialogs take their answers from queues in
// order. Changes of the active window or application go to the one watcher registered for each.
// Declarations have to precede their boxes, since the destructor only reports those left over.
void FakeMusicPlayer::Open(const QString& path) {
    if (!OpenForLater(path)) emit openFailed();
}

bool FakeMusicPlayer::OpenForLater(const QString& path) {
    calls << QStringLiteral("open ") + path;
    state_ = State::NoFile;
    // The old file is dropped before the new one is tried, so a failed open leaves NoFile and an
    // empty name. The failure is only returned here; Open turns it into openFailed(), after
    // stateChanged().
    file_.clear();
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
    // Only a paused player resumes; from Stopped this changes nothing, whereas Play starts from
    // either. stateChanged() is emitted even so.
    if (state_ == State::Paused) state_ = State::Playing;
    emit stateChanged();
}

void FakeMusicPlayer::SeekToStart() {
    calls << QStringLiteral("seek");
    position = 0;
}

FakePlatform::~FakePlatform() {
    if (QTest::currentTestFunction() == nullptr || QTest::currentTestFailed()) return;
    for (const Expected& e : expected_) {
        if (e.left > 0) {
            QTest::qFail(qPrintable(QStringLiteral("%1 box expected but not shown: %2")
                                        .arg(e.error ? "error" : "message", e.pattern.pattern())),
                         __FILE__, __LINE__);
        }
    }
}

void FakePlatform::ExpectMessage(const QString& text, int times) {
    ExpectMessageMatching(QRegularExpression::escape(text), times);
}

void FakePlatform::ExpectMessageMatching(const QString& pattern, int times) {
    // The pattern has to cover the whole text: "Saved" does not match "Saved twice". The dot also
    // matches line breaks, so ".*" can span several lines.
    expected_.push_back({false,
                         QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                            QRegularExpression::DotMatchesEverythingOption),
                         times});
}

void FakePlatform::ExpectError(const QString& pattern, int times) {
    expected_.push_back({true,
                         QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                            QRegularExpression::DotMatchesEverythingOption),
                         times});
}

void FakePlatform::Check(bool error, const QString& text) {
    if (quiet) {
        if (error) qWarning("error: %s", qPrintable(text));
        return;
    }
    // The first fitting declaration with a count left pays for the box. With times 2, left goes 2,
    // 1, 0, and a third such box fails the test unless a later declaration fits.
    for (Expected& e : expected_) {
        if (e.error == error && e.left > 0 && e.pattern.match(text).hasMatch()) {
            --e.left;
            return;
        }
    }
    QTest::qFail(
        qPrintable(
            QStringLiteral("%1 box nobody expected: %2").arg(error ? "error" : "message", text)),
        __FILE__, __LINE__);
}

void FakePlatform::ShowMessage(QWidget*, const QString& text) {
    messages << text;
    Check(false, text);
    if (while_message_open) while_message_open(text);
}

void FakePlatform::ShowError(QWidget*, const QString& text) {
    errors << text;
    Check(true, text);
    if (while_message_open) while_message_open(text);
}

QString FakePlatform::AskImageFile(QWidget*) {
    if (image_answers.isEmpty()) {
        if (!quiet) QTest::qFail("save dialog nobody queued an answer for", __FILE__, __LINE__);
        return QString();
    }
    return image_answers.takeFirst();
}

QString FakePlatform::AskMusicFile(QWidget*) {
    ++music_dialogs;
    if (music_answers.isEmpty()) {
        if (!quiet) QTest::qFail("file dialog nobody queued an answer for", __FILE__, __LINE__);
        return QString();
    }
    return music_answers.takeFirst();
}

void FakePlatform::StretchOverScreen(QWidget*) { ++stretches; }

void FakePlatform::BringToFront(QWidget* window) {
    ++bring_to_front;
    if (grant_front) {
        // A window is set only if one was published before, so a desktop that reports none stays
        // that way. It comes ahead of the application, whose watcher then already reads the new
        // window.
        if (active_window_) SetActiveWindow(window->winId());
        SetApplicationActive(true);
    } else if (toolkit_active_when_refused) {
        SetApplicationActive(true);
    }
}

void FakePlatform::WatchActiveWindow(QObject* context, std::function<void()> changed) {
    window_watcher_ = context;
    active_window_changed_ = std::move(changed);
}

void FakePlatform::SetActiveWindow(std::optional<quintptr> window) {
    if (window == active_window_) return;
    // Stored before the call, so a watcher asking ActiveWindow() gets the new value. The QPointer
    // turns null when the context is destroyed, which keeps the callback from running after that.
    active_window_ = window;
    if (window_watcher_ && active_window_changed_) active_window_changed_();
}

void FakePlatform::Alert(QWidget* window) { alerts << window->windowTitle(); }

void FakePlatform::WatchApplicationActive(QObject* context, std::function<void(bool)> changed) {
    watcher_ = context;
    active_changed_ = std::move(changed);
}

void FakePlatform::SetApplicationActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (watcher_ && active_changed_) active_changed_(active);
}

void FakePlatform::RestoreApplication(QWidget*) { ++restores; }
