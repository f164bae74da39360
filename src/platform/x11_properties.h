// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading window properties over xcb, for the small X11 watchers of their own connection.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace x11 {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// A connection of the caller's own to $DISPLAY, and the display's default screen: nullptr
// without a display or when it cannot be reached. A connection once made is the caller's to
// close, whatever the answer.
inline const xcb_screen_t* ConnectToScreen(xcb_connection_t** connection) {
    *connection = nullptr;
    if (std::getenv("DISPLAY") == nullptr) return nullptr;
    int screen_number = 0;
    *connection = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(*connection)) return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(*connection));
    for (int i = 0; i < screen_number && it.rem > 0; ++i) xcb_screen_next(&it);
    return it.rem > 0 ? it.data : nullptr;
}

inline uint32_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property; empty when it is missing or of another format.
inline std::vector<uint32_t> ListProperty(xcb_connection_t* c, uint32_t window, uint32_t property,
                                          uint32_t type) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

}  // namespace x11
