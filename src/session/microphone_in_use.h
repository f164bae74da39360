// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether another application records from a microphone, as the sound server tells over
// its own protocol (PulseAudio, or PipeWire's pulse server): a recording stream that is not
// paused, on a source that is not the monitor of an output, and not a level meter. A short
// connection of its own for each look; a server that is not running is not started.
#include <sys/types.h>

#include <optional>

#include "session/look_deadline.h"
#include "session/session_layer.h"

// Empty when no sound server answered by the deadline (or its library is not installed).
std::optional<bool> MicrophoneInUse(const LookDeadline& deadline, pid_t own_pid);
