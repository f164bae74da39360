// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether another process of this user holds a camera open: a /dev/video* among the open
// files in /proc/<pid>/fd. A browser in a video call does; so does PipeWire while it streams
// a camera to someone. Other users' processes cannot be read and do not count.
//
// Reading every open file of every process takes seconds when some hold thousands each (a
// build, a database, a file indexer), so a look reads them only while there is a camera
// device at all, the processes with few open files first (a browser in a call or PipeWire
// usually holds a few hundred), and stops at the look's deadline.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <thread>

#include "core/schedule/scheduled_journal.h"
#include "session/look_deadline.h"
#include "session/session_layer.h"

struct CameraScan {
    std::string proc_root = "/proc";
    std::string dev_root = "/dev";  // where the cameras' device files are
    uid_t own_uid = 0;
    pid_t own_pid = 0;
};

struct CameraLook {
    bool in_use = false;
    bool cut_short = false;      // the deadline came first: in_use false says nothing
    std::size_t files_read = 0;  // open files looked at
};

// Open files read between two looks at the clock.
inline constexpr std::size_t kCameraFilesPerClockLook = 64;
// The open files of each process read in the first round; processes with more wait for
// the later rounds.
inline constexpr std::size_t kCameraFirstRoundFiles = 256;

CameraLook LookForCamera(const CameraScan& scan, const LookDeadline& deadline);

// A look's scan of /proc on a thread of its own from the start of the look, so that the
// sources the look waits for (a logind that hangs) do not take its time.
class CameraLookout {
public:
    CameraLookout(pid_t own_pid, const LookDeadline& deadline);
    // Waits for the scan. True only for a camera seen held; a scan the deadline cut short is
    // added to `trouble`.
    bool Answer(odp::LookTrouble& trouble);

private:
    CameraLook look_;
    std::jthread scan_;  // after look_: started once it is there, joined before it goes
};
