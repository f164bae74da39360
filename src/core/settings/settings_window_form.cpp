// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_window_form.h"

#include <algorithm>
#include <iterator>

#include "core/files/cp1250.h"
#include "core/files/ini_edit.h"
#include "core/files/ini_file.h"
#include "core/files/setup_error.h"
#include "core/files/user_files.h"
#include "core/schedule/schedule_window_form.h"
#include "core/schedule/scheduled_start.h"
#include "core/settings/typed_text.h"

namespace odp {

// Checks and formats the typed fields of the settings window, and carries values between the
// settings file and the SettingsFileValues it shows. Loading fills the values and sets aside, in
// as_written, texts the window could not show faithfully. Saving compares two such sets in
// EditsBetween and passes the differences to SaveSettingsEdits. The number table below drives both
// the check on loading and the comparison on saving, so the two agree on sections, keys and units.
const FieldRule kBreakField{10, 60 * 60, false, false,
                            "Délka přestávky se píše v minutách a sekundách, například 2:30, "
                            "od 0:10 do 60:00."};
const FieldRule kExtensionField{1, 60 * 60, false, false,
                                "Návrat a penalizace se píše v minutách a sekundách, například "
                                "0:30, od 0:01 do 60:00."};
// The break reads both as one byte: what it would take as another number is not offered.
const CountRule kNoticeField{1, 255, "Interval poznámek je celý počet sekund od 1 do 255."};
const CountRule kPatienceField{0, 255, "Trpělivost je celé číslo od 0 do 255."};

const std::array<FormColourChoice, 5> kFormColours{{
    {0, "stříbrná"},
    {1, "zelená"},
    {2, "světle zelená"},
    {3, "tmavě modrá"},
    {4, "šedá"},
}};

namespace {

using NumberMember = int32_t SettingsFileValues::*;

// One row ties a key in the file to its member and to the way its field shows it. The member
// pointer lets one loop read and compare all the numbers.
struct NumberField {
    NumberKey key;
    std::string_view section, name;
    NumberMember value;
    const FieldRule* rule;  // none: shown as the number itself
    int32_t unit_seconds;   // what one of the file's units is in the field's seconds
};

// A number without a row here would be neither checked for an unusual spelling nor saved. A row
// alone does not load it, though: LoadSettingsFileValues also has to assign the member.
const NumberField kNumberFields[] = {
    {NumberKey::BreakLength, "Limity", "prestavka", &SettingsFileValues::BreakLength, &kBreakField,
     1},
    {NumberKey::Extension, "Limity", "obnoveni", &SettingsFileValues::Extension, &kExtensionField,
     1},
    {NumberKey::NoticeInterval, "Limity", "impulz", &SettingsFileValues::NoticeInterval, nullptr,
     1},
    {NumberKey::Patience, "Deaktivace", "trpelivost", &SettingsFileValues::Patience, nullptr, 1},
    {NumberKey::FormColour, "Barvy", "formular", &SettingsFileValues::FormColour, nullptr, 1},
    {NumberKey::LongestWait, "Rozvrh", "nejdelsi_cekani",
     &SettingsFileValues::LongestFullScreenWait, &kWaitField, 1},
    {NumberKey::Warning, "Rozvrh", "upozorneni", &SettingsFileValues::Warning, &kWarningField, 1},
    {NumberKey::Postpone, "Rozvrh", "odlozeni", &SettingsFileValues::PostponeMinutes,
     &kPostponeField, 60},
    {NumberKey::MostPostpones, "Rozvrh", "max_odlozeni", &SettingsFileValues::MostPostpones,
     nullptr, 1},
};

std::string Shown(const NumberField& field, int32_t number) {
    if (!field.rule) return std::to_string(number);
    // FieldText expects seconds, so a file value of 5 under "odlozeni" is passed on as 300.
    return FieldText(*field.rule, number * field.unit_seconds);
}

}  // namespace

// Text without a colon is minutes, so "2" means 120 seconds; "2:30" becomes 2 * 60 + 30 = 150.
// Anything unreadable leaves `seconds` empty and ends in the same nullopt as a value outside the
// limits.
std::optional<int32_t> ReadField(const FieldRule& rule, std::string_view text) {
    text = TrimBlanks(text);
    const auto colon = text.find(':');
    std::optional<int32_t> seconds;
    if (colon == std::string_view::npos) {
        // Four digits bound the product: 9999 * 60 is 599940, well within int32_t. The rule's own
        // limits are checked further down.
        if (const auto minutes = DecimalDigits(text, 4)) seconds = *minutes * 60;
    } else if (!rule.whole_minutes && text.size() - colon - 1 == 2) {
        // DecimalDigits refuses empty text, so ":30" is rejected and has to be typed as "0:30".
        // The length test above already turned away "2:3".
        const auto minutes = DecimalDigits(text.substr(0, colon), 4);
        const auto rest = DecimalDigits(text.substr(colon + 1), 2);
        if (minutes && rest && *rest < 60) seconds = *minutes * 60 + *rest;
    }
    if (!seconds || *seconds < rule.min_seconds || *seconds > rule.max_seconds) {
        return std::nullopt;
    }
    return seconds;
}

std::string FieldText(const FieldRule& rule, int32_t seconds) {
    // Without this, a negative number would reach TwoDigits, which only handles 0 to 99.
    if (seconds < 0) seconds = 0;
    // 900 seconds gives "15" in a field shown in minutes and "15:00" elsewhere; 90 gives "1:30" in
    // both.
    if (rule.shown_in_minutes && seconds % 60 == 0) return std::to_string(seconds / 60);
    return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::optional<int32_t> ReadCount(const CountRule& rule, std::string_view text) {
    // A sign, a decimal point or a fifth digit fails here, before the limits are looked at.
    const auto count = DecimalDigits(TrimBlanks(text), 4);
    if (!count || *count < rule.min || *count > rule.max) return std::nullopt;
    return count;
}

std::string_view FormColourName(int32_t value) {
    const auto known =
        std::find_if(kFormColours.begin(), kFormColours.end(),
                     [value](const FormColourChoice& c) { return c.value == value; });
    // An unknown number gets the name of the first entry, so silver has to stay first in
    // kFormColours.
    return known == kFormColours.end() ? kFormColours[0].name : known->name;
}

SettingsFileValues LoadSettingsFileValues(const std::string& settings_path) {
    // The schedule's values come from its own loader, so the limits and defaults it applies show
    // up here as well. The remaining keys are read directly, with the member initialisers as
    // defaults.
    const ScheduleSettings schedule = LoadScheduleSettings(settings_path);
    const IniFile ini = IniFile::Load(settings_path);
    SettingsFileValues values;
    values.BreakLength = schedule.BreakLength;
    values.Extension = ini.ReadInteger("Limity", "obnoveni", values.Extension);
    values.NoticeInterval = ini.ReadInteger("Limity", "impulz", values.NoticeInterval);
    values.Patience = ini.ReadInteger("Deaktivace", "trpelivost", values.Patience);
    values.FormColour = ini.ReadInteger("Barvy", "formular", values.FormColour);
    values.CoverScreens = ini.ReadInteger("Limity", "zakryt_obrazovky", 1) != 0;
    values.NaturalBreak = schedule.NaturalBreak;
    values.LongestFullScreenWait = schedule.LongestFullScreenWait;
    values.WaitDuringCall = schedule.WaitDuringCall;
    values.Warning = schedule.WarningSeconds;
    values.PostponeMinutes = schedule.PostponeMinutes;
    values.MostPostpones = schedule.MostPostpones;
    // This pass compares each number's text in the file with the value that was read. A missing
    // key is skipped, because its default is shown as an ordinary value.
    for (const NumberField& field : kNumberFields) {
        const auto written = ini.Find(field.section, field.name);
        if (!written) continue;
        const int32_t read = values.*field.value;
        const auto digits = DecimalDigits(*written, 9);
        // Only the colours' own numbers pick an entry of the list.
        const bool listed = field.key != NumberKey::FormColour ||
                            (read >= 0 && read < static_cast<int32_t>(kFormColours.size()));
        // With upozorneni=5 the digits give 5 but the value read is the default 60, so the field
        // keeps "0:05". A colour such as 9 reads as 9 yet has no list entry, so it is kept as text
        // too.
        if (digits && *digits == read && listed) continue;
        // Plain digits are shown in the field's own format; other text is converted from the
        // file's CP1250 to UTF-8.
        values.as_written[field.key] = digits ? Shown(field, *digits) : Cp1250ToUtf8(*written);
    }
    return values;
}

std::vector<SettingsEdit> EditsBetween(const SettingsFileValues& before,
                                       const SettingsFileValues& after) {
    std::vector<SettingsEdit> edits;
    const auto flag = [&edits](bool was, bool is, std::string_view section, std::string_view key) {
        if (was != is) edits.push_back({std::string(section), std::string(key), is ? "1" : "0"});
    };
    for (const NumberField& field : kNumberFields) {
        // Catches a field typed anew with the number already in force. If upozorneni=5 was read as
        // 60 and the user types 1:00, both values are 60, but the dropped entry shows that the
        // file still needs "60".
        const bool retyped =
            before.as_written.count(field.key) != 0 && after.as_written.count(field.key) == 0;
        if (before.*field.value != after.*field.value || retyped) {
            edits.push_back({std::string(field.section), std::string(field.name),
                             std::to_string(after.*field.value)});
        }
    }
    flag(before.CoverScreens, after.CoverScreens, "Limity", "zakryt_obrazovky");
    flag(before.NaturalBreak, after.NaturalBreak, "Rozvrh", "prirozena_prestavka");
    flag(before.WaitDuringCall, after.WaitDuringCall, "Rozvrh", "cekat_pri_hovoru");
    return edits;
}

void SaveSettingsEdits(const std::string& settings_path, const std::vector<SettingsEdit>& edits,
                       const std::string& new_data_dir, WriteOps& ops) {
    // Returning before the file check means that a save without changes does not create a settings
    // file either.
    if (edits.empty()) return;
    const auto fail = [&settings_path](const std::string& reason) {
        throw SetupError("Nastavení nelze uložit do souboru " + settings_path + " (" + reason +
                         "); soubor zůstal, jak byl.");
    };
    // A settings file without "cesta" would move the diary to the working folder.
    if (!AnythingAt(settings_path)) CreateUserSettings(settings_path, new_data_dir);
    std::string bytes;
    try {
        bytes = ReadFile(settings_path);
        // All edits are made on the bytes in memory and the file is replaced once, after the last
        // of them. An exception on the way leaves the file's contents untouched, and a
        // half-applied set never reaches the disk.
        for (const SettingsEdit& edit : edits) {
            bytes = SetIniValue(bytes, edit.section, edit.key, edit.value);
        }
        ReplaceFileAtomically(settings_path, bytes, ops);
    } catch (const FileError& error) {
        // Only FileError is turned into the window's sentence; other exceptions pass through to
        // the caller.
        fail(CzechReason(error.error_number()));
    }
}

}  // namespace odp
