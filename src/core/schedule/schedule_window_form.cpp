// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schedule/schedule_window_form.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/files/file_io.h"
#include "core/files/setup_error.h"
#include "core/files/text_lines.h"
#include "core/schedule/scheduled_start.h"
#include "core/settings/typed_text.h"

namespace odp {
namespace fs = std::filesystem;

// The limits of the field rules are in seconds even where the message speaks of minutes, here 600
// to 14400. Each message repeats its limits in words, so the two have to change together.
const FieldRule kIntervalField{10 * 60, 240 * 60, true, true,
                               "Interval je celý počet minut od 10 do 240."};
const FieldRule kWaitField{60, 240 * 60, false, true,
                           "Nejdelší čekání se píše v minutách (například 15) nebo v minutách "
                           "a sekundách, od 1 do 240 minut."};
// The limits are the constants LoadScheduleSettings checks against, so the form and the reading of
// the file share one range. The numbers inside the message do not follow them.
const FieldRule kWarningField{kShortestWarningSeconds, kLongestWarningSeconds, false, false,
                              "Upozornění předem se píše v minutách a sekundách, například 1:00, "
                              "od 0:10 do 10:00."};
const FieldRule kPostponeField{60, kLongestPostponeMinutes * 60, true, true,
                               "Odložení je celý počet minut od 1 do 60."};
const CountRule kPostponeCountField{0, kMostPostponesAllowed,
                                    "Počet odložení je celé číslo od 0 do 10."};

namespace {

// A time span as a unit file writes one ("50min", "1h 30min", "90"): seconds, or nothing.
std::optional<int64_t> TimeSpanSeconds(std::string_view text) {
    // The empty unit makes a bare number seconds. A unit missing from this table, such as "ms" or
    // "d", makes the whole value unreadable instead of being counted wrongly.
    static constexpr std::pair<std::string_view, int64_t> kUnits[] = {
        {"", 1},      {"s", 1},       {"sec", 1},      {"second", 1},   {"seconds", 1},
        {"m", 60},    {"min", 60},    {"minute", 60},  {"minutes", 60}, {"h", 3600},
        {"hr", 3600}, {"hour", 3600}, {"hours", 3600},
    };
    int64_t total = 0;
    bool any = false;
    while (true) {
        text = TrimBlanks(text);
        if (text.empty()) break;
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        // Nine digits at most: the largest number times 3600 still fits easily into 64 bits, and
        // the limit agrees with the one given to DecimalDigits, whose result is used unchecked.
        if (digits == 0 || digits > 9) return std::nullopt;
        const int64_t number = *DecimalDigits(text.substr(0, digits), 9);
        text.remove_prefix(digits);
        std::size_t letters = 0;
        while (letters < text.size() && text[letters] >= 'a' && text[letters] <= 'z') ++letters;
        const std::string_view unit = text.substr(0, letters);
        text.remove_prefix(letters);
        const auto known = std::find_if(std::begin(kUnits), std::end(kUnits),
                                        [&](const auto& u) { return u.first == unit; });
        if (known == std::end(kUnits)) return std::nullopt;
        // Parts add up: "1h 30min" is 1 * 3600, then 30 * 60 more, 5400 in all. The same unit may
        // come twice.
        total += number * known->second;
        any = true;
    }
    // A blank text is no span at all, which the caller must be able to tell from a span of 0
    // seconds.
    if (!any) return std::nullopt;
    return total;
}

// A line of a unit file as "key", "value" when it assigns a key of the [Timer] section;
// `in_timer` follows the section headers from line to line.
std::optional<std::pair<std::string_view, std::string_view>> TimerAssignment(std::string_view line,
                                                                             bool& in_timer) {
    line = TrimBlanks(line);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || line.front() == ';') return std::nullopt;
    if (line.front() == '[') {
        // Each header sets the flag anew, so another section switches it off again: in the
        // program's own drop-in the Description= under [Unit] is passed over.
        in_timer = line == "[Timer]";
        return std::nullopt;
    }
    // The first "=" divides the line, so a value may hold more of them. "OnActiveSec=" comes back
    // as a key with an empty value, not as nothing, because Assign needs to see it to clear the
    // list.
    const auto eq = line.find('=');
    if (!in_timer || eq == std::string_view::npos) return std::nullopt;
    return std::pair{TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))};
}

// The timer's triggers as the manager builds them while it reads the unit and its drop-ins.
class TimerTriggers {
public:
    void Assign(std::string_view key, std::string_view value) {
        static constexpr std::string_view kTriggers[] = {"OnActiveSec",       "OnBootSec",
                                                         "OnStartupSec",      "OnUnitActiveSec",
                                                         "OnUnitInactiveSec", "OnCalendar"};
        // Other keys of the section are no triggers; even an empty assignment to one of them must
        // leave the list alone.
        if (std::find(std::begin(kTriggers), std::end(kTriggers), key) == std::end(kTriggers)) {
            return;
        }
        if (value.empty()) {
            // Whichever key it is, the manager empties the whole list.
            active_seconds_.clear();
            // The flag goes with the list, so a trigger that could not be read earlier no longer
            // matters after an empty assignment.
            others_ = false;
            return;
        }
        // Only OnActiveSec with a readable span gives seconds. Everything else sets the flag,
        // which stays until an empty assignment, however many good spans follow.
        const auto span = key == "OnActiveSec" ? TimeSpanSeconds(value) : std::nullopt;
        if (span) {
            active_seconds_.push_back(*span);
        } else {
            others_ = true;
        }
    }

    std::optional<int> IntervalMinutes() const {
        if (others_ || active_seconds_.empty()) return std::nullopt;
        // Without an empty assignment a drop-in adds to the unit's trigger: 30min beside 50min
        // gives 1800 seconds, so 30 minutes, while 70min beside it leaves 50.
        const int64_t seconds = *std::min_element(active_seconds_.begin(), active_seconds_.end());
        // 90 seconds are no whole minutes and give nothing, as zero does. The upper limit keeps
        // the cast below from losing digits.
        if (seconds <= 0 || seconds % 60 != 0 || seconds / 60 > INT32_MAX) return std::nullopt;
        return static_cast<int>(seconds / 60);
    }

private:
    // The list starts as if the unit itself had been read, so with no drop-ins at all the answer
    // is the default interval.
    std::vector<int64_t> active_seconds_{int64_t{kDefaultIntervalMinutes} * 60};  // the unit's
    bool others_ = false;  // a trigger of another kind, or a value not read here
};

}  // namespace

std::string TimerDropInDir(const UserEnvironment& env) {
    const std::string config = XdgBaseDir(env.xdg_config_home, env.home, ".config");
    // Checked before the rest is added, or an empty base would turn into a path from the root,
    // "/systemd/user/...".
    if (config.empty()) return {};
    return config + "/systemd/user/" + std::string(kTimerUnit) + ".d";
}

// The empty OnActiveSec= must stay above the one with the number, or it would clear that too.
// IntervalFromDropIns reads the text back: 45 gives "45min", 2700 seconds, 45 minutes. The range
// of `minutes` is not checked here.
std::string TimerDropInText(int minutes) {
    const std::string number = std::to_string(minutes);
    return "# Interval přestávek podle rozvrhu; mění ho okno „Nastavení“ Odpočníku.\n"
           "# Prázdné OnActiveSec= ruší všechna spuštění, která časovači dává odpocnik.timer\n"
           "# i soubory této složky před tímto. Interval se počítá od spuštění časovače;\n"
           "# služba ho po konci každé přestávky spouští znovu.\n"
           "[Unit]\n"
           "Description=Odpočník: přestávka každých " +
           number +
           " minut\n"
           "\n"
           "[Timer]\n"
           "OnActiveSec=\n"
           "OnActiveSec=" +
           number + "min\n";
}

std::optional<int> IntervalFromDropIns(const std::vector<std::string>& texts) {
    TimerTriggers triggers;
    for (const std::string& text : texts) {
        // The section starts over with each text, while the triggers carry on from one text to the
        // next.
        bool in_timer = false;
        ForEachLine(text, [&](std::string_view line) {
            if (const auto assignment = TimerAssignment(line, in_timer)) {
                triggers.Assign(assignment->first, assignment->second);
            }
            return true;
        });
    }
    return triggers.IntervalMinutes();
}

std::optional<int> CurrentIntervalMinutes(const std::string& drop_in_dir) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error code keeps the iterator from throwing. A folder that does not exist ends the loop
    // at once with no files, and the unit's own interval is the answer; an error midway keeps the
    // files found so far.
    for (fs::directory_iterator it(drop_in_dir, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".conf") files.push_back(it->path());
    }
    // Directory iteration has no set order, yet the result depends on it: an empty assignment
    // clears only what was read before it. By name, "override.conf" comes before "rozvrh.conf".
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    std::vector<std::string> texts;
    for (const fs::path& file : files) {
        try {
            texts.push_back(ReadFile(file.string()));
        } catch (const FileError&) {
            // The manager would skip it too.
        }
    }
    return IntervalFromDropIns(texts);
}

void WriteTimerDropIn(const std::string& drop_in_dir, int minutes) {
    const std::string path = drop_in_dir + "/" + std::string(kTimerDropInName);
    try {
        std::error_code error;
        fs::create_directories(drop_in_dir, error);
        // Thrown to the handler just below, so that a folder that cannot be made ends in the same
        // SetupError as a FileError from writing. The message names the drop-in's path in both
        // cases.
        if (error) throw FileError(drop_in_dir, error.value());
        ReplaceFileAtomically(path, TimerDropInText(minutes));
    } catch (const FileError& error) {
        throw SetupError("Interval nelze uložit do souboru " + path + " (" +
                         CzechReason(error.error_number()) + ").");
    }
}

std::optional<int64_t> NextElapseRealtimeUs(uint64_t realtime_us, uint64_t monotonic_us,
                                            int64_t now_realtime_us, int64_t now_monotonic_us) {
    const auto set = [](uint64_t value) { return value != 0 && value != UINT64_MAX; };
    std::optional<int64_t> next;
    // Larger values would turn negative in the signed type, so they count as not set.
    if (set(realtime_us) && realtime_us <= uint64_t{INT64_MAX}) {
        next = static_cast<int64_t>(realtime_us);
    }
    if (set(monotonic_us) && monotonic_us <= uint64_t{INT64_MAX}) {
        // The monotonic clock has its own zero, so only the distance from its present reading
        // carries over: an elapse at 5,000,000 with that clock at 3,000,000 is 2 seconds after
        // now_realtime_us. An elapse already past gives a time before now.
        const int64_t from_monotonic =
            now_realtime_us + (static_cast<int64_t>(monotonic_us) - now_monotonic_us);
        // With both properties set, the earlier one is when the timer fires.
        next = next ? std::min(*next, from_monotonic) : from_monotonic;
    }
    return next;
}

std::string NextBreakText(int days_from_today, int day, int month, int hour, int minute) {
    std::string when;
    // A negative count, a time already past, also reads as today.
    if (days_from_today <= 0) {
        when = "dnes";
    } else if (days_from_today == 1) {
        when = "zítra";
    } else {
        when = std::to_string(day) + ". " + std::to_string(month) + ".";
    }
    // The hour is written without padding and only the minute goes through TwoDigits.
    return "Příští přestávka: " + when + " v " + std::to_string(hour) + ":" + TwoDigits(minute);
}

// `saved` only puts a sentence in front; the advice on starting the timer is the same either way.
std::string NoServiceManagerText(bool saved) {
    return std::string(saved ? "Nastavení je uložené. " : "") +
           "Přestávky podle rozvrhu potřebují správce služeb uživatele (systemd), který tu "
           "neodpovídá. Kde ho pracovní prostředí samo nespouští, přidejte do jeho "
           "automatického spouštění příkaz: systemctl --user start odpocnik.timer";
}

}  // namespace odp
