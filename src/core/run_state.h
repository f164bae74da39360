#pragma once
// What the current run has found out and decided, shared by the whole main window. The
// widths are deliberate: the 8-bit counters wrap modulo 256.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace odp {

using NoteLines = std::vector<std::string>;  // windows-1250 lines

struct RunState {
    std::string DataDir;
    double StartTick = 0;       // milliseconds
    std::string StartTime;      // "hhmm"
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
    std::optional<std::array<NoteLines, 11>> NoteSections;
};

}  // namespace odp
