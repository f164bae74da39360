// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

// A path that cannot be a socket: every connection to it fails at once, with no fallback.
constexpr const char* kNoBus = "unix:path=/dev/null/odpocnik-no-session-bus";

}  // namespace

std::string SessionBusAddressOverride(const char* address, const char* runtime_dir) {
    if (address != nullptr && *address != '\0') return {};
    if (runtime_dir != nullptr && *runtime_dir != '\0') {
        struct stat st = {};
        const std::string socket = std::string(runtime_dir) + "/bus";
        if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return {};
    }
    return kNoBus;
}

void NeverAutolaunchASessionBus() {
    const std::string address = SessionBusAddressOverride(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                                                          std::getenv("XDG_RUNTIME_DIR"));
    if (!address.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}
