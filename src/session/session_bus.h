// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's session bus, or none: never one started for the asking. Where the environment
// names no bus and none listens at $XDG_RUNTIME_DIR/bus, libdbus would start one itself
// through X11 (dbus-launch): a dbus-daemon left running after the program has ended, and
// files in ~/.dbus. Without the user's own bus there is no service manager and no desktop to
// ask, which every look and the schedule window already say.
#include <string>

#include "session/session_layer.h"

// The address to put into DBUS_SESSION_BUS_ADDRESS so that nothing connects by autolaunch,
// from the variable's value and the runtime folder (either may be empty); empty when the
// user's bus can be found as it is.
std::string SessionBusAddressOverride(const char* address, const char* runtime_dir);

// Sets the override in the process's environment. Called in main() before anything that may
// connect: Qt itself asks for the session bus (the screen readers' bridge, the theme).
void NeverAutolaunchASessionBus();
