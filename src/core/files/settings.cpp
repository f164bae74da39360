// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/settings.h"

#include "core/files/cp1250.h"
#include "core/files/ini_file.h"

namespace odp {

// Derives the settings path from the executable's path and turns the INI file found there into a
// Settings value. LoadSettings looks up each key with its own default, then repairs or narrows the
// number before storing it, and FormColourFor maps the colour choice.
std::string SettingsPathFor(const std::string& executable_path) {
    const auto slash = executable_path.rfind('/');
    const auto dot = executable_path.rfind('.');
    // A dot in a folder name or at the start of the file name is no extension: "/opt/a.b/prog"
    // gives "/opt/a.b/prog.INI".
    const bool has_extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (has_extension ? executable_path.substr(0, dot) : executable_path) + ".INI";
}

Rgb FormColourFor(int32_t choice) {
    switch (choice) {
        case 1:
            return colours::kGreen;
        case 2:
            return colours::kMoneyGreen;
        case 3:
            return colours::kNavy;
        case 4:
            return colours::kGrey;
        default:
            return colours::kSilver;
    }
}

Settings LoadSettings(const std::string& settings_path, const std::string& current_dir) {
    const IniFile ini = IniFile::Load(settings_path);
    Settings s;
    // The file is windows-1250, file names here are UTF-8.
    const auto cesta = ini.Find("Systemove", "cesta");
    // The fallback needs its "/" because file names are appended directly.
    s.DataDir = cesta ? Cp1250ToUtf8(*cesta) : current_dir + "/";
    s.BreakLength = ini.ReadInteger("Limity", "prestavka", 120);
    // Zero is accepted; only negative values are replaced, and the flag records that.
    if (s.BreakLength < 0) {
        s.BreakLength = 120;
        s.BreakLengthWasNegative = true;
    }
    s.ExtensionSeconds = ini.ReadInteger("Limity", "obnoveni", 30);
    // Only the low byte is kept: 256 becomes 0 and -1 becomes 255.
    s.NoticeInterval = static_cast<uint8_t>(ini.ReadInteger("Limity", "impulz", 10) & 0xFF);
    s.Patience = static_cast<uint8_t>(ini.ReadInteger("Deaktivace", "trpelivost", 3) & 0xFF);
    s.FormColour = FormColourFor(ini.ReadInteger("Barvy", "formular", 0));
    s.CoverScreens = ini.ReadInteger("Limity", "zakryt_obrazovky", 1) != 0;
    return s;
}

}  // namespace odp
