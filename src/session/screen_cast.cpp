// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/screen_cast.h"

#include <pipewire/pipewire.h>

#include <mutex>

// Finds a running screen share by listening to PipeWire's registry for one round trip.
// ScreenCastRunning connects and runs a private loop until the round trip is answered, the
// connection fails or the deadline comes. The callbacks run inside that loop and record what they
// see in one Look on its stack. A "Video/Source" node counts only without a device, so a camera
// does not.
bool IsScreenCast(std::string_view media_class, bool of_a_device) {
    return media_class == "Video/Source" && !of_a_device;
}

namespace {

struct Look {
    int sync = -1;
    bool done = false;
    bool failed = false;
    bool cast = false;
};

// One match settles it: later nodes cannot set `cast` back to false.
void OnGlobal(void* data, uint32_t, uint32_t, const char* type, uint32_t, const spa_dict* props) {
    auto* look = static_cast<Look*>(data);
    if (props == nullptr || std::string_view(type) != PW_TYPE_INTERFACE_Node) return;
    const char* media_class = spa_dict_lookup(props, PW_KEY_MEDIA_CLASS);
    if (media_class == nullptr) return;
    look->cast = look->cast ||
                 IsScreenCast(media_class, spa_dict_lookup(props, PW_KEY_DEVICE_ID) != nullptr);
}

void OnDone(void* data, uint32_t id, int seq) {
    auto* look = static_cast<Look*>(data);
    // The registry announced every node before it answers the round trip.
    if (id == PW_ID_CORE && seq == look->sync) look->done = true;
}

// An error on another object does not end the look; one on the core does.
void OnError(void* data, uint32_t id, int, int, const char*) {
    if (id == PW_ID_CORE) static_cast<Look*>(data)->failed = true;
}

}  // namespace

std::optional<bool> ScreenCastRunning(const LookDeadline& deadline) {
    static std::once_flag initialised;
    // Initialises the library once per process, even if first looks overlap on several threads.
    std::call_once(initialised, [] { pw_init(nullptr, nullptr); });
    pw_loop* loop = pw_loop_new(nullptr);
    if (loop == nullptr) return std::nullopt;
    Look look;
    // No configuration file and no modules beyond the protocol: a look needs nothing else.
    pw_context* context =
        pw_context_new(loop, pw_properties_new(PW_KEY_CONFIG_NAME, "client.conf", nullptr), 0);
    pw_core* core = context != nullptr ? pw_context_connect(context, nullptr, 0) : nullptr;
    if (core != nullptr) {
        pw_registry* registry = pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
        // The library keeps pointers to these hooks and event tables, so they have to outlive the
        // loop and the removal of the listeners.
        spa_hook registry_listener{};
        spa_hook core_listener{};
        pw_registry_events registry_events{};
        registry_events.version = PW_VERSION_REGISTRY_EVENTS;
        registry_events.global = OnGlobal;
        pw_core_events core_events{};
        core_events.version = PW_VERSION_CORE_EVENTS;
        core_events.done = OnDone;
        core_events.error = OnError;
        pw_registry_add_listener(registry, &registry_listener, &registry_events, &look);
        pw_core_add_listener(core, &core_listener, &core_events, &look);
        // Has to follow the registry request, since the reply marks the end only of what was asked
        // before it.
        look.sync = pw_core_sync(core, PW_ID_CORE, 0);
        pw_loop_enter(loop);
        while (!look.done && !look.failed) {
            const int left_ms = deadline.RemainingMs();
            if (left_ms == 0) break;
            if (pw_loop_iterate(loop, left_ms) < 0) look.failed = true;
        }
        pw_loop_leave(loop);
        spa_hook_remove(&core_listener);
        spa_hook_remove(&registry_listener);
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
        pw_core_disconnect(core);
    }
    if (context != nullptr) pw_context_destroy(context);
    pw_loop_destroy(loop);
    // A cast seen before a failure or the deadline is not reported: without the finished round
    // trip the result is empty.
    if (!look.done) return std::nullopt;
    return look.cast;
}
