// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/x11_active_window.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>

#include "platform/x11_properties.h"

X11ActiveWindow::X11ActiveWindow(QObject* parent) : QObject(parent) {
    const xcb_screen_t* screen = x11::ConnectToScreen(&connection_);
    if (screen == nullptr) return;
    root_ = screen->root;
    supported_atom_ = x11::Atom(connection_, "_NET_SUPPORTED");
    active_atom_ = x11::Atom(connection_, "_NET_ACTIVE_WINDOW");
    hints_atom_ = x11::Atom(connection_, "WM_HINTS");
    // Property changes on the root tell of a new active window, and of a window manager
    // that starts or stops publishing one. Other clients' selections stay as they are: each
    // client has its own event mask.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    notifier_ =
        new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11ActiveWindow::Drain);
    Read();
    DrainSoon();
}

X11ActiveWindow::~X11ActiveWindow() {
    delete notifier_;
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

void X11ActiveWindow::Read() {
    const std::vector<uint32_t> supported =
        x11::ListProperty(connection_, root_, supported_atom_, XCB_ATOM_ATOM);
    if (active_atom_ == XCB_ATOM_NONE ||
        std::find(supported.begin(), supported.end(), active_atom_) == supported.end()) {
        active_.reset();
        return;
    }
    const std::vector<uint32_t> active =
        x11::ListProperty(connection_, root_, active_atom_, XCB_ATOM_WINDOW);
    active_ = active.empty() ? uint32_t{XCB_WINDOW_NONE} : active[0];
}

void X11ActiveWindow::SetUrgent(uint32_t window, bool urgent) {
    if (root_ == 0 || window == 0 || hints_atom_ == XCB_ATOM_NONE) return;
    constexpr uint32_t kUrgencyHint = 1u << 8;  // ICCCM's XUrgencyHint in the flags
    constexpr std::size_t kHintsLength = 9;     // flags, input, state, icon ..., window group
    std::vector<uint32_t> hints = x11::ListProperty(connection_, window, hints_atom_, hints_atom_);
    hints.resize(kHintsLength, 0);
    const uint32_t flags = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    if (flags == hints[0]) return;
    hints[0] = flags;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, hints_atom_, hints_atom_, 32,
                        kHintsLength, hints.data());
    xcb_flush(connection_);
    DrainSoon();
}

// A reply waited for takes the events that came before it off the socket into xcb's own
// queue, where the socket notifier never sees them: a change of the active window heard
// that way would wait unread for the next event, and the window manager's word would stay
// the one before (a focus passing between two of our windows through "none" left the
// program thinking itself left). So each wait for a reply is followed by a look at the queue.
void X11ActiveWindow::DrainSoon() {
    QMetaObject::invokeMethod(this, &X11ActiveWindow::Drain, Qt::QueuedConnection);
}

void X11ActiveWindow::Drain() {
    if (notifier_ == nullptr || !notifier_->isEnabled()) return;
    const std::optional<uint32_t> before = active_;
    // Until a Read brings no further change with its replies (see DrainSoon).
    for (bool relevant = true; relevant;) {
        relevant = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                relevant |= property->atom == active_atom_ || property->atom == supported_atom_;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection_)) {
            // The display went away: nothing more to hear, and no word to go by.
            notifier_->setEnabled(false);
            active_.reset();
            break;
        }
        if (relevant) Read();
    }
    if (active_ != before) emit changed();
}
