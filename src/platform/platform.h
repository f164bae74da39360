// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program needs of the system beyond the widgets: message boxes, the clocks, the
// window effects of the break and sound. The window classes reach the system only through
// this, so tests put a fake in its place and drive a whole run in milliseconds.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QObject;
class QScreen;
class QWidget;
class MusicPlayer;

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message with an OK button; returns when it has been closed. "\r" breaks lines.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // The standard error box for a failure that a handler did not expect.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // The standard file-open dialog for music; an empty text when cancelled.
    virtual QString AskMusicFile(QWidget* parent) = 0;
    // The standard file-save dialog for a PNG picture; an empty text when cancelled.
    virtual QString AskImageFile(QWidget* parent) = 0;

    // Milliseconds since the system started, wrapping at 32 bits.
    virtual uint32_t TickCount() = 0;
    // A fast-moving counter for seeding the random generator.
    virtual uint32_t HighResolutionCounter() = 0;
    virtual QDateTime Now() = 0;

    // Cover the whole of the window's screen in front of every window, then drop back to the
    // normal stacking in front of the ordinary windows.
    virtual void StretchOverScreen(QWidget* window) = 0;
    // Puts a window already given its screen's geometry over exactly that screen's pixels,
    // where a fractional scale leaves the screen's logical size a rounded one (a pixel short
    // or over). Nothing to do where the display server knows no screens of its own.
    virtual void AlignWithScreen(QWidget* /*window*/, QScreen* /*screen*/) {}
    // Ask for the window to come to the front and take the focus; the desktop may refuse,
    // and does not say so.
    virtual void BringToFront(QWidget* window) = 0;
    // Show the application's windows normally again when it is minimised.
    virtual void RestoreApplication(QWidget* window) = 0;

    // Whether one of the application's windows has the focus, and a call with the new value
    // whenever that changes, for as long as `context` lives. The desktop reports a moment of
    // inactivity whenever the focus passes between two of the application's own windows.
    virtual bool ApplicationActive() = 0;
    virtual void WatchApplicationActive(QObject* context,
                                        std::function<void(bool active)> changed) = 0;
    // The window the window manager calls active (its window id, 0 for none) where it
    // publishes one; empty where it publishes none. A call whenever it changes, for as long
    // as `context` lives.
    virtual std::optional<quintptr> ActiveWindow() = 0;
    virtual void WatchActiveWindow(QObject* context, std::function<void()> changed) = 0;
    // Ask for the user's attention to the window without taking the focus (the urgency
    // hint), also while the toolkit already takes the window for active.
    virtual void Alert(QWidget* window) = 0;

    virtual MusicPlayer& Music() = 0;
    // Starts the sound in the background; where it cannot be played the system's default
    // sound is given instead. Never fails.
    virtual void PlayEndSound(const QString& path) = 0;
};
