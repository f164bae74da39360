// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the screen is being shared: every screen cast on Wayland (GNOME's, KDE's, the
// portals') is a video source node in the PipeWire graph that the compositor or its portal
// provides for as long as the share lasts. A camera is a video source too, but one of a
// device. A short connection of its own for each look, taken down before it returns.
#include <optional>
#include <string_view>

#include "session/look_deadline.h"
#include "session/session_layer.h"

// Empty when no PipeWire answered by the deadline.
std::optional<bool> ScreenCastRunning(const LookDeadline& deadline);

// A node as the registry announces it: its media.class, and whether it has a device.id.
bool IsScreenCast(std::string_view media_class, bool of_a_device);
