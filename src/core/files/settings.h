// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's configuration, read once at start from the settings file.
#include <cstdint>
#include <string>

namespace odp {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colours {
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kMoneyGreen{192, 220, 192};
inline constexpr Rgb kNavy{0, 0, 128};
}  // namespace colours

struct Settings {
    std::string DataDir;  // prefix of every data file name, used exactly as read
    int32_t BreakLength = 120;
    bool BreakLengthWasNegative = false;  // a negative value was replaced by the default
    int32_t ExtensionSeconds = 30;
    uint8_t NoticeInterval = 10;
    uint8_t Patience = 3;
    Rgb FormColour = colours::kSilver;
    // The break covers the other screens too, not only its window's own ("zakryt_obrazovky").
    bool CoverScreens = true;
};

// The executable's path with its extension replaced by ".INI".
std::string SettingsPathFor(const std::string& executable_path);

// Main window colour for a "formular" value.
Rgb FormColourFor(int32_t choice);

// A missing file or key gives the defaults; a file that is there but cannot be read throws
// SetupError. `current_dir` is the process's working directory, without a trailing separator.
Settings LoadSettings(const std::string& settings_path, const std::string& current_dir);

}  // namespace odp
