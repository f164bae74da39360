// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the current run has found out and decided, shared by the main window's handlers.
// The widths are deliberate: the 8-bit counters wrap modulo 256.
#include <cstdint>
#include <optional>
#include <string>

#include "core/notes.h"

struct RunState {
    std::string DataDir;
    uint32_t StartTick = 0;  // the system's millisecond tick count, which wraps at 32 bits
    std::string StartTime;   // "hhmm"
    int32_t SecondsLeft = 0;
    int32_t ExtensionSeconds = 0;
    uint8_t HoursToday = 0;
    uint8_t NoticeCountdown = 0;
    uint8_t NoticeInterval = 0;
    uint8_t Patience = 0;
    bool LastExitUnauthorized = false;
    bool BreakFinished = false;
    bool ScreenRaised = false;
    uint8_t NoteSection = 0;
    // Created by the notes loader, released when the window goes.
    std::optional<odp::NoteSectionLists> NoteSections;
};
