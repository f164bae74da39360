// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window manager's word on which window is active: _NET_ACTIVE_WINDOW on the root of the
// X display the application runs on (Xorg, or Xwayland under a Wayland compositor). Qt's own
// idea of activation is not enough there: it takes the echo of its own activation request
// for a focus-in, so a window manager that refuses the request leaves Qt calling the
// application active while the keyboard stays with another program.
#include <QObject>
#include <cstdint>
#include <optional>

struct xcb_connection_t;
class QSocketNotifier;

class X11ActiveWindow : public QObject {
    Q_OBJECT
public:
    // Watches the display of $DISPLAY on a connection of its own; where it cannot connect,
    // Active() stays empty.
    explicit X11ActiveWindow(QObject* parent = nullptr);
    ~X11ActiveWindow() override;

    // The active window (0 for none) while the window manager lists _NET_ACTIVE_WINDOW in
    // _NET_SUPPORTED; empty where no window manager publishes it.
    std::optional<uint32_t> Active() const { return active_; }
    // Sets or clears the urgency hint (WM_HINTS) of a window: the mark of a window that wants
    // attention for window managers that know no _NET_WM_STATE_DEMANDS_ATTENTION.
    void SetUrgent(uint32_t window, bool urgent);

signals:
    void changed();

private:
    void Read();
    void Drain();
    void DrainSoon();

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    uint32_t supported_atom_ = 0;
    uint32_t active_atom_ = 0;
    uint32_t hints_atom_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    std::optional<uint32_t> active_;
};
