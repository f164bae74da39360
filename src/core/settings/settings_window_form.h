// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules behind the settings window: the typed fields and their limits, what it shows of
// the settings file (a value written in a way the window cannot show stays as written), and
// saving the file so that only the values changed differ from what the user had.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_io.h"

namespace odp {

// A field typed as minutes ("50") or minutes and seconds ("2:30").
struct FieldRule {
    int32_t min_seconds;
    int32_t max_seconds;
    bool whole_minutes;      // seconds are not allowed
    bool shown_in_minutes;   // whole minutes are shown without ":00"
    std::string_view error;  // the Czech sentence for a text outside the rule
};
extern const FieldRule kBreakField;      // 0:10 to 60:00
extern const FieldRule kExtensionField;  // 0:01 to 60:00

// Seconds for a text the rule accepts: digits, with ":" and two digits of seconds where
// seconds are allowed; spaces around are ignored.
std::optional<int32_t> ReadField(const FieldRule& rule, std::string_view text);
// The text a field shows for `seconds`: "2:00", or "15" for whole minutes where the field
// is in minutes.
std::string FieldText(const FieldRule& rule, int32_t seconds);

// A field typed as a whole number.
struct CountRule {
    int32_t min;
    int32_t max;
    std::string_view error;
};
extern const CountRule kNoticeField;    // 1 to 255 seconds between two remarks
extern const CountRule kPatienceField;  // 0 to 255 warnings
// The number for a text of digits within the rule; spaces around are ignored.
std::optional<int32_t> ReadCount(const CountRule& rule, std::string_view text);

// The window colours "formular" chooses, by their Czech names; any other value is silver.
struct FormColourChoice {
    int32_t value;
    std::string_view name;
};
extern const std::array<FormColourChoice, 5> kFormColours;
// The name of the colour a start shows for `value`.
std::string_view FormColourName(int32_t value);

// The numbers of the settings file the window shows in a field of its own.
enum class NumberKey {
    BreakLength,     // [Limity] prestavka
    Extension,       // [Limity] obnoveni
    NoticeInterval,  // [Limity] impulz
    Patience,        // [Deaktivace] trpelivost
    FormColour,      // [Barvy] formular
    LongestWait,     // [Rozvrh] nejdelsi_cekani
    Warning,         // [Rozvrh] upozorneni
    Postpone,        // [Rozvrh] odlozeni
    MostPostpones,   // [Rozvrh] max_odlozeni
};

// What the window shows of the settings file: each key as the program reads it.
struct SettingsFileValues {
    int32_t BreakLength = 120;            // [Limity] prestavka, seconds
    int32_t Extension = 30;               // [Limity] obnoveni, seconds
    int32_t NoticeInterval = 10;          // [Limity] impulz, seconds
    int32_t Patience = 3;                 // [Deaktivace] trpelivost
    int32_t FormColour = 0;               // [Barvy] formular
    bool CoverScreens = true;             // [Limity] zakryt_obrazovky
    bool NaturalBreak = true;             // [Rozvrh] prirozena_prestavka
    int32_t LongestFullScreenWait = 900;  // [Rozvrh] nejdelsi_cekani, seconds; 0: never
    bool WaitDuringCall = true;           // [Rozvrh] cekat_pri_hovoru
    int32_t Warning = 60;                 // [Rozvrh] upozorneni, seconds; 0: no warning
    int32_t PostponeMinutes = 5;          // [Rozvrh] odlozeni, minutes one postpone moves
    int32_t MostPostpones = 2;            // [Rozvrh] max_odlozeni, per break; 0: none offered
    // The text a field shows instead of the value, in UTF-8, for a key written in a way the
    // window would not show as it is: a hexadecimal or signed number, words, or a number the
    // program reads as its default ("0:05" for upozorneni=5). A save leaves such a key as
    // written while its entry is here; a field typed anew drops it.
    std::map<NumberKey, std::string> as_written;
};
// SetupError for a file that is there but cannot be read. A warning, a postpone or a count
// outside its limits (0 or 10 to 600 seconds, 1 to 60 minutes, 0 to 10) is read as the
// default, a negative break length or wait as its default, as a start reads them.
SettingsFileValues LoadSettingsFileValues(const std::string& settings_path);

// One value to put into the settings file.
struct SettingsEdit {
    std::string section, key, value;
};
// The edits that turn `before` into `after`: a value that changed, or one whose text as
// written `after` no longer keeps. One that did not change is not written, so a hand-written
// "0x3C" or a key the user left out stays as it was.
std::vector<SettingsEdit> EditsBetween(const SettingsFileValues& before,
                                       const SettingsFileValues& after);
// Applies the edits to the settings file and replaces it atomically (keeping its mode, owner,
// line ends and every other line). A missing file is first made as a start makes it, naming
// `new_data_dir`. SetupError with a Czech sentence when it cannot be done; the file is then
// as it was.
void SaveSettingsEdits(const std::string& settings_path, const std::vector<SettingsEdit>& edits,
                       const std::string& new_data_dir, WriteOps& ops = DefaultWriteOps());

}  // namespace odp
