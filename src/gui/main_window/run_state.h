// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the current run has found out, shared by the main window's handlers; the break itself
// is odp::BreakSession's. The widths are deliberate: the 8-bit counters wrap modulo 256.
#include <cstdint>
#include <optional>
#include <string>

#include "core/files/notes.h"
#include "gui/window_layer.h"

struct RunState {
    std::string DataDir;
    uint32_t StartTick = 0;  // the system's millisecond tick count, which wraps at 32 bits
    std::string StartTime;   // "hhmm"
    uint8_t HoursToday = 0;
    bool LastExitUnauthorized = false;
    uint8_t NoteSection = 0;
    bool CoverScreens = true;  // the stretched break covers the other screens as well
    // Created by the notes loader, released when the window goes.
    std::optional<odp::NoteSectionLists> NoteSections;
};
