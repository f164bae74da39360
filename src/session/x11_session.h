// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the X server (Xorg, or Xwayland for X11 clients) tells: whether the focused window
// fills the screen, and the idle time its screen-saver extension keeps. A connection of
// its own, so it needs no Qt window and works before the application has one.
#include <cstdint>
#include <optional>

#include "session/session_layer.h"

struct xcb_connection_t;

class X11Session {
public:
    X11Session();  // connects to $DISPLAY; without it every answer is empty
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // The window in _NET_ACTIVE_WINDOW is full screen (_NET_WM_STATE_FULLSCREEN) or covers
    // the whole screen. A desktop's background window does not count.
    bool FocusedWindowFillsScreen();
    // Milliseconds since the last input the server saw; empty without the extension.
    std::optional<int64_t> IdleMs();

private:
    uint32_t Atom(const char* name);

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    int width_ = 0, height_ = 0;
};
