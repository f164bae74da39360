// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/records.h"

#include <cerrno>
#include <ctime>
#include <stdexcept>

#include "core/break/format.h"
#include "core/diary/activities.h"
#include "core/diary/day_line.h"
#include "core/files/text_lines.h"

namespace odp {
namespace {

std::string TwoDigits(int value) {
    const int v = ((value % 100) + 100) % 100;
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

int HhmmNumber(std::string_view hhmm) {
    int n = 0;
    for (char c : hhmm) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

std::string DateKey(int year, int month, int day) {
    return TwoDigits(day) + TwoDigits(month) + TwoDigits(year);
}

std::string TimeKey(int hour, int minute) { return TwoDigits(hour) + TwoDigits(minute); }

DiaryDay DiaryDayOf(int year, int month, int day) {
    std::string key = DateKey(year, month, day);
    // Counted from the key, so that the day compares equal to the lines written with it.
    const auto date = DateOfKey(key);
    if (!date) throw std::invalid_argument("not a day of the calendar");
    return {std::move(key), DayNumber(*date)};
}

DiaryDay LocalDiaryDay(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local = {};
    if (::localtime_r(&seconds, &local) == nullptr) {
        throw std::invalid_argument("time out of the calendar's range");
    }
    return DiaryDayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string LastRunLine(std::string_view last_run_bytes) {
    const std::string_view line = LastLine(last_run_bytes);
    return line.empty() ? std::string("1") : std::string(line);
}

bool LastExitWasUnauthorized(std::string_view line) {
    return line.size() >= 2 && line[line.size() - 2] == '0';
}

std::string LastRunSummary(std::string_view line) {
    return "Naposledy: " + std::string(ActivityName(line.empty() ? '\0' : line.back()));
}

uint8_t HoursToday(std::string_view log_bytes) {
    const std::string_view line = LastLine(log_bytes);
    if (!IsDayLine(line)) return 0;
    return static_cast<uint8_t>(DayDigits(line).size());
}

std::string RunsOfLastDay(std::string_view log_bytes) {
    const std::string_view line = LastLine(log_bytes);
    if (!IsDayLine(line)) return {};
    std::string text = "Za dobu běhu: ";
    // Newest first: the digits are in the order they were recorded.
    const std::string_view digits = DayDigits(line);
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        text.append(ActivityName(*digit)).append(" | ");
    }
    return text;
}

bool IsFirstRunToday(std::string_view log_bytes, std::string_view today) {
    const std::string_view line = LastLine(log_bytes);
    const std::string_view key =
        line.size() > kDateKeyLength ? line.substr(0, kDateKeyLength) : "000000";
    return key != today;
}

std::string PreviousStart(std::string_view last_run_bytes) {
    const std::string_view line = LastLine(last_run_bytes);
    // Without four digits the hour rule has nothing to measure from; failing here instead
    // would make every exit of the run fail.
    if (!IsFourDigits(line.substr(0, 4))) return "0000";
    return std::string(line.substr(0, 4));
}

RunRecord PlanRunRecord(int32_t index, std::string_view last_run_bytes, std::string_view log_bytes,
                        std::string_view today, std::string_view start_time) {
    if (index < -1 || index >= kActivityCount) {
        throw std::out_of_range("activity index out of range");
    }
    if (!IsFourDigits(start_time)) {
        throw std::invalid_argument("start time is not hhmm");
    }
    RunRecord record;
    record.digit = ActivityCode(index);
    const std::string exit_record =
        record.digit == '0' ? std::string("00") : std::string{'1', record.digit};
    const std::string previous = PreviousStart(last_run_bytes);

    if (IsFirstRunToday(log_bytes, today)) {
        record.last_run = std::string(start_time) + exit_record;
        record.log_append = "\r\n" + DayHeader(today, start_time) + record.digit;
    } else if (HhmmNumber(start_time) >= HhmmNumber(previous) + 99) {
        record.last_run = std::string(start_time) + exit_record;
        record.log_append = std::string(1, record.digit);
    } else {
        // Not counted: the hour goes on being measured from the last counted run.
        record.last_run = previous + exit_record;
    }
    return record;
}

bool CreateIfMissing(const std::string& path, WriteOps& ops) {
    if (AnythingAt(path)) return false;
    CreateEmptyFile(path, ops);
    return true;
}

// The lock on the data folder makes two windows ending at once record one after the other:
// reading both files before the other has written would count the other's hour again or open
// a second day line for the same day.
// The last-run file is replaced before the log is appended to, and put back when the append
// fails. A folder that has turned read-only, or a full disk, stops the replace (it needs a
// new file) before anything is written, and a failed append is cut back by AppendToFile;
// either way both files stay as they were, so the exit can simply be tried again. Had the
// log come first, a failing replace would leave a counted digit with the old last-run file,
// and a second attempt would count the run twice.
RunRecord RecordRunInFiles(const std::string& data_dir, int32_t index, std::string_view today,
                           std::string_view start_time, WriteOps& ops) {
    const std::string last_run_path = data_dir + kLastRunFileName;
    const std::string log_path = data_dir + kLogFileName;
    const FolderLock one_at_a_time(log_path);
    const std::string old_last_run = ReadFile(last_run_path);
    const std::string log = ReadFile(log_path);
    if (!IsFourDigits(start_time)) {
        // Start-up failed before it took the start time; there is no run to record.
        throw FileError(last_run_path, "začátek běhu nebyl při spuštění zaznamenán");
    }
    RunRecord record = PlanRunRecord(index, old_last_run, log, today, start_time);

    ReplaceFileAtomically(last_run_path, record.last_run, ops);
    if (record.counted()) {
        try {
            AppendToFile(log_path, record.log_append, ops);
        } catch (const FileError&) {
            try {
                ReplaceFileAtomically(last_run_path, old_last_run, ops);
            } catch (const FileError&) {
                // The append's reason is the one worth reporting.
            }
            throw;
        }
    }
    return record;
}

std::string EndMessage(char digit, bool counted, double elapsed_seconds) {
    const std::string length = "Délka přestávky: " + FormatMinSec(elapsed_seconds);
    if (digit == '0') {
        return "Nepovolené ukončení programu!\rPopovídáme si o tom příště!\r" + length;
    }
    return std::string("Konec přestávky!\rData uložena.") +
           (counted ? " Statistika zapsana." : "") + "\r" + length;
}

}  // namespace odp
