// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and measures, as a desktop sees it, the time from the process start to
// its first window that the window manager manages (listed in _NET_CLIENT_LIST) with the
// program's _NET_WM_PID and that is viewable. The program's standard error goes to LOG.
//   first_window LOG TIMEOUT_S PROGRAM [ARGS...]
// Prints "pid=... start_ns=<realtime of the start> window_ms=<ms> cpu_ms=<CPU of all its
// threads until then>" and leaves the program running, for the caller to end it.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

int64_t Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                xcb_atom_t type) {
    std::vector<uint32_t> values;
    auto* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    auto* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// CPU time of all the process's threads so far, in ms, with nanosecond resolution: unlike
// the wall time it hardly moves with the load of the machine.
double CpuMs(pid_t pid) {
    int64_t ns = 0;
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        int64_t run = 0;
        if (schedstat >> run) ns += run;
    }
    return static_cast<double>(ns) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: first_window LOG TIMEOUT_S PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "first_window: no display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t client_list = Atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wm_pid = Atom(c, "_NET_WM_PID");
    // The frames the window manager maps are the root's children.
    const uint32_t root_mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &root_mask);
    // The windows listed before the start are someone else's.
    const std::vector<uint32_t> before = Cardinals(c, root, client_list, XCB_ATOM_WINDOW);
    std::set<xcb_window_t> seen(before.begin(), before.end());
    xcb_flush(c);

    const int log = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int64_t start_real = Now(CLOCK_REALTIME);
    const int64_t start = Now(CLOCK_MONOTONIC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (log >= 0) ::dup2(log, 2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 1);
        ::execvp(argv[3], argv + 3);
        ::_exit(127);
    }
    const int64_t deadline = start + std::atoll(argv[2]) * 1000000000LL;
    std::set<xcb_window_t> candidates;  // ours, managed, not yet viewable
    const auto found = [&] {
        const double ms = static_cast<double>(Now(CLOCK_MONOTONIC) - start) / 1e6;
        std::printf("pid=%d start_ns=%lld window_ms=%.1f cpu_ms=%.1f\n", static_cast<int>(pid),
                    static_cast<long long>(start_real), ms, CpuMs(pid));
        return 0;
    };
    const auto check_list = [&] {
        for (const uint32_t w : Cardinals(c, root, client_list, XCB_ATOM_WINDOW)) {
            if (!seen.insert(w).second) continue;
            const std::vector<uint32_t> owner = Cardinals(c, w, wm_pid, XCB_ATOM_CARDINAL);
            if (owner.empty() || static_cast<pid_t>(owner[0]) != pid) continue;
            // Told when it is mapped, then asked, so a map in between is not missed.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
            candidates.insert(w);
        }
        for (const xcb_window_t w : candidates) {
            if (Viewable(c, w)) return true;
        }
        return false;
    };
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Now(CLOCK_MONOTONIC) < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const uint8_t type = event->response_type & 0x7f;
            bool look = false;
            if (type == XCB_PROPERTY_NOTIFY) {
                look = reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == client_list;
            } else if (type == XCB_MAP_NOTIFY) {
                look = true;
            }
            std::free(event);
            if (look && check_list()) return found();
        }
        if (xcb_connection_has_error(c)) break;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_window: the program ended (status %d)\n", status);
            return 1;
        }
        if (!candidates.empty() && check_list()) return found();
        ::poll(&fd, 1, candidates.empty() ? 20 : 1);
    }
    std::printf("pid=%d start_ns=%lld window_ms=NA\n", static_cast<int>(pid),
                static_cast<long long>(start_real));
    return 1;
}
