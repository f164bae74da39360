// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether another process of this user holds a camera open: a /dev/video* among the open
// files in /proc/<pid>/fd. A browser in a video call does; so does PipeWire while it streams
// a camera to someone. Other users' processes cannot be read and do not count.
#include <sys/types.h>

#include <string>

#include "session/session_layer.h"

bool CameraInUse(const std::string& proc_root, uid_t own_uid, pid_t own_pid);
