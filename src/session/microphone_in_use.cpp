// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/microphone_in_use.h"

#include <dlfcn.h>
#include <pulse/pulseaudio.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The client library is loaded at the first look, not linked: it brings two dozen
// libraries of its own that a start from the menu would otherwise map for nothing.
struct PulseLibrary {
    // Each pointer takes its type from the library's header, so calls through it are checked by
    // the compiler although nothing is linked.
    decltype(&pa_mainloop_new) mainloop_new = nullptr;
    decltype(&pa_mainloop_free) mainloop_free = nullptr;
    decltype(&pa_mainloop_get_api) mainloop_get_api = nullptr;
    decltype(&pa_mainloop_prepare) mainloop_prepare = nullptr;
    decltype(&pa_mainloop_poll) mainloop_poll = nullptr;
    decltype(&pa_mainloop_dispatch) mainloop_dispatch = nullptr;
    decltype(&pa_context_new) context_new = nullptr;
    decltype(&pa_context_unref) context_unref = nullptr;
    decltype(&pa_context_connect) context_connect = nullptr;
    decltype(&pa_context_disconnect) context_disconnect = nullptr;
    decltype(&pa_context_get_state) context_get_state = nullptr;
    decltype(&pa_context_set_state_callback) context_set_state_callback = nullptr;
    decltype(&pa_context_get_source_info_list) get_source_info_list = nullptr;
    decltype(&pa_context_get_source_output_info_list) get_source_output_info_list = nullptr;
    decltype(&pa_operation_unref) operation_unref = nullptr;
    decltype(&pa_proplist_gets) proplist_gets = nullptr;
    // True only when every pointer above was found; nothing may be called through them otherwise.
    bool loaded = false;
};

// The function type is deduced from the pointer passed in, so the cast cannot disagree with the
// field it fills.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Loads once per process, on the first call. A failed load is remembered as well, so a library
// installed later is found only after a restart. The handle is never closed, because the pointers
// have to stay valid.
const PulseLibrary& Pulse() {
    static const PulseLibrary pulse = [] {
        PulseLibrary p;
        // RTLD_NOW binds the library's own symbols here, so one with unresolved functions fails at
        // this call and not in the middle of a look.
        void* library = ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return p;
        p.loaded =
            Resolve(library, "pa_mainloop_new", p.mainloop_new) &&
            Resolve(library, "pa_mainloop_free", p.mainloop_free) &&
            Resolve(library, "pa_mainloop_get_api", p.mainloop_get_api) &&
            Resolve(library, "pa_mainloop_prepare", p.mainloop_prepare) &&
            Resolve(library, "pa_mainloop_poll", p.mainloop_poll) &&
            Resolve(library, "pa_mainloop_dispatch", p.mainloop_dispatch) &&
            Resolve(library, "pa_context_new", p.context_new) &&
            Resolve(library, "pa_context_unref", p.context_unref) &&
            Resolve(library, "pa_context_connect", p.context_connect) &&
            Resolve(library, "pa_context_disconnect", p.context_disconnect) &&
            Resolve(library, "pa_context_get_state", p.context_get_state) &&
            Resolve(library, "pa_context_set_state_callback", p.context_set_state_callback) &&
            Resolve(library, "pa_context_get_source_info_list", p.get_source_info_list) &&
            Resolve(library, "pa_context_get_source_output_info_list",
                    p.get_source_output_info_list) &&
            Resolve(library, "pa_operation_unref", p.operation_unref) &&
            Resolve(library, "pa_proplist_gets", p.proplist_gets);
        return p;
    }();
    return pulse;
}

// What is kept of one recording stream. It is copied because the info passed to the callback is
// valid only during that call.
struct Recording {
    uint32_t source = 0;
    bool paused = false;
    bool meter = false;
    std::string pid;
};

// State shared by the callbacks, which get it as their data pointer, and the loop in
// MicrophoneInUse. The two lists arrive separately, so streams are matched with microphones only
// once both are complete.
struct Look {
    const PulseLibrary* pulse = nullptr;
    bool asked = false;
    bool failed = false;
    bool sources_listed = false;
    bool recordings_listed = false;
    std::set<uint32_t> microphones;  // sources that are not the monitor of an output
    std::vector<Recording> recordings;
};

// Called with eol 0 for each source, then a last time without a source: positive at the end of the
// list, negative on an error. Hence `info` may be read only after the eol check.
void OnSource(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* look = static_cast<Look*>(data);
    if (eol != 0) {
        look->sources_listed = eol > 0;
        look->failed = look->failed || eol < 0;
        return;
    }
    // The monitor of output 3 has monitor_of_sink 3 and is left out; a source that monitors
    // nothing has the invalid index and is kept.
    if (info->monitor_of_sink == PA_INVALID_INDEX) look->microphones.insert(info->index);
}

void OnRecording(pa_context*, const pa_source_output_info* info, int eol, void* data) {
    auto* look = static_cast<Look*>(data);
    if (eol != 0) {
        look->recordings_listed = eol > 0;
        look->failed = look->failed || eol < 0;
        return;
    }
    Recording recording;
    recording.source = info->source;
    recording.paused = info->corked != 0;
    // A stream that only measures the level (a volume meter) is resampled to peaks.
    recording.meter =
        info->resample_method != nullptr && std::string_view(info->resample_method) == "peaks";
    // The client sets this property itself and may leave it out. The pid then stays empty, matches
    // no process, and the stream counts as another application's.
    const char* pid = look->pulse->proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (pid != nullptr) recording.pid = pid;
    look->recordings.push_back(std::move(recording));
}

// Queries can be sent only on a ready context, so they start from here and not from
// MicrophoneInUse; `asked` keeps them to one round.
void OnState(pa_context* context, void* data) {
    auto* look = static_cast<Look*>(data);
    const PulseLibrary& pulse = *look->pulse;
    switch (pulse.context_get_state(context)) {
        case PA_CONTEXT_READY:
            if (!look->asked) {
                look->asked = true;
                // Giving up the reference does not cancel the operation: the callbacks still come.
                pulse.operation_unref(pulse.get_source_info_list(context, OnSource, look));
                pulse.operation_unref(
                    pulse.get_source_output_info_list(context, OnRecording, look));
            }
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // Ends the loop in MicrophoneInUse at once instead of at the deadline.
            look->failed = true;
            break;
        default:
            break;
    }
}

}  // namespace

// Runs a private main loop on the calling thread, so all callbacks run inside mainloop_dispatch
// and Look needs no lock. The lists are judged after the connection is taken down, from the copies
// in Look.
std::optional<bool> MicrophoneInUse(const LookDeadline& deadline, pid_t own_pid) {
    const PulseLibrary& pulse = Pulse();
    if (!pulse.loaded) return std::nullopt;
    pa_mainloop* loop = pulse.mainloop_new();
    if (loop == nullptr) return std::nullopt;
    Look look;
    look.pulse = &pulse;
    pa_context* context = pulse.context_new(pulse.mainloop_get_api(loop), "odpocnik");
    if (context != nullptr) {
        pulse.context_set_state_callback(context, OnState, &look);
        if (pulse.context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            look.failed = true;
        }
        while (!look.failed && !(look.sources_listed && look.recordings_listed)) {
            const int left_ms = deadline.RemainingMs();
            if (left_ms == 0) break;
            // The timeout is in microseconds: 250 ms left become 250000. An event ends the poll
            // sooner, and the next round works out the time left anew.
            if (pulse.mainloop_prepare(loop, left_ms * 1000) < 0 || pulse.mainloop_poll(loop) < 0 ||
                pulse.mainloop_dispatch(loop) < 0) {
                look.failed = true;
            }
        }
        // Disconnecting moves the context to the terminated state, which would call OnState again,
        // so the callback is removed first.
        pulse.context_set_state_callback(context, nullptr, nullptr);
        pulse.context_disconnect(context);
        pulse.context_unref(context);
    }
    // Freed last, since the context works through this loop's API.
    pulse.mainloop_free(loop);
    // One list alone proves nothing: recordings without the sources would look like no microphone
    // in use. A look that has half an answer stays empty.
    if (!(look.sources_listed && look.recordings_listed)) return std::nullopt;
    // The property is text, so our pid is compared as text too: 4711 becomes "4711".
    const std::string own = std::to_string(own_pid);
    for (const Recording& recording : look.recordings) {
        if (!recording.paused && !recording.meter && recording.pid != own &&
            look.microphones.count(recording.source) != 0) {
            return true;
        }
    }
    return false;
}
