// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every break window of this user holds a shared lock on one file in $XDG_RUNTIME_DIR for
// as long as its process lives, so a scheduled start can tell that one is already open.
// The kernel drops the lock with the process, however it ends.
#include <string>

#include "session/session_layer.h"

// The lock file's path; empty when the user has no runtime directory, or one that is not
// the user's own with mode 0700.
std::string BreakWindowLockPath();

// Whether some process holds the lock now.
bool BreakWindowOpen(const std::string& lock_path);

// Takes the shared lock for the rest of the process's life; quietly nothing when it cannot.
void HoldBreakWindowLock(const std::string& lock_path);
