// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/x11_session.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/x11_properties.h"

namespace {

using x11::ListProperty;
using x11::Reply;

// The screen-saver extension by its wire protocol: one request, and libXss stays out.
xcb_extension_t screen_saver_extension = {"MIT-SCREEN-SAVER", 0};
constexpr uint8_t kScreenSaverQueryInfo = 1;
// The layout is the wire format: 1 + 1 + 2 + 4 = 8 bytes without padding, so the order and widths
// of the fields must stay.
struct ScreenSaverQueryInfoRequest {
    uint8_t major_opcode;
    uint8_t minor_opcode;
    uint16_t length;
    uint32_t drawable;
};
constexpr std::size_t kIdleOffset = 16;  // in the reply: type, state, sequence, length,
                                         // saver window, til-or-since, then the idle time

}  // namespace

// A root_ left at 0 marks a failed start, and both queries check it before they use the
// connection.
X11Session::X11Session() {
    const xcb_screen_t* screen = x11::ConnectToScreen(&connection_);
    if (screen == nullptr) return;
    root_ = screen->root;
    width_ = screen->width_in_pixels;
    height_ = screen->height_in_pixels;
}

X11Session::~X11Session() {
    // Tests the connection and not root_, since a failed start may still have left a connection to
    // release.
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

uint32_t X11Session::Atom(const char* name) { return x11::Atom(connection_, name); }

namespace {

// A name without an atom comes as XCB_ATOM_NONE, which must not match a zero in the list.
bool Contains(const std::vector<uint32_t>& values, uint32_t value) {
    return value != XCB_ATOM_NONE && std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

bool X11Session::FocusedWindowFillsScreen() {
    if (root_ == 0) return false;
    const std::vector<uint32_t> active =
        ListProperty(connection_, root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (active.empty() || active[0] == XCB_WINDOW_NONE) return false;
    const uint32_t window = active[0];
    // This has to come before the size check: a desktop's background window covers the screen and
    // would pass it.
    if (Contains(ListProperty(connection_, window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM),
                 Atom("_NET_WM_WINDOW_TYPE_DESKTOP"))) {
        return false;
    }
    if (Contains(ListProperty(connection_, window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM),
                 Atom("_NET_WM_STATE_FULLSCREEN"))) {
        return true;
    }
    // A player or a game that sizes itself over the screen without asking for the state.
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // The window can close between two requests; a missing reply then counts as not full screen.
    if (!geometry) return false;
    // The geometry's own x and y are relative to the parent, often a window manager's frame, so
    // the window's corner is translated to the root.
    const Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!at) return false;
    // Reaching past an edge counts too. On a 1920x1080 screen, a window of that size at 0,0 fills
    // it; one of 1920x1050 at 0,30 fails at dst_y <= 0.
    return at->dst_x <= 0 && at->dst_y <= 0 && at->dst_x + geometry->width >= width_ &&
           at->dst_y + geometry->height >= height_;
}

std::optional<int64_t> X11Session::IdleMs() {
    if (root_ == 0) return std::nullopt;
    // xcb keeps this data with the connection and owns it, so it is not freed here.
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection_, &screen_saver_extension);
    if (extension == nullptr || !extension->present) return std::nullopt;
    // The opcodes and the length stay 0 because xcb_send_request fills them in.
    ScreenSaverQueryInfoRequest request{0, 0, 0, root_};
    // xcb needs two free entries before the first one it is given, for its own use; hence the
    // request in parts[2] and the call with parts + 2.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    // One part, and a last field of 0: the request has a reply.
    const xcb_protocol_request_t protocol{1, &screen_saver_extension, kScreenSaverQueryInfo, 0};
    // Checked, so that an error comes out of the wait below and not in the event queue.
    const unsigned sequence =
        xcb_send_request(connection_, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    xcb_generic_error_t* error = nullptr;
    const Reply<uint8_t> reply(
        static_cast<uint8_t*>(xcb_wait_for_reply(connection_, sequence, &error)));
    std::free(error);
    if (!reply) return std::nullopt;
    uint32_t idle = 0;
    // Copied from bytes 16 to 19, as the reply is a plain byte buffer. An idle time of 0 is a real
    // answer, unlike nullopt; the 32-bit count wraps after about 49.7 days.
    std::memcpy(&idle, reply.get() + kIdleOffset, sizeof idle);
    return idle;
}
