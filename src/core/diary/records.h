// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diary of computer use: the last-run file, one record of the last run ("hhmm" of the
// last counted start, then the exit record), and the statistics log, one day line per day
// ("ddmmyy hhmm " and one activity digit per counted run). File content stays windows-1250
// bytes; the texts made for display are UTF-8.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/data_files.h"
#include "core/files/file_io.h"

namespace odp {

// "ddmmyy" and "hhmm" of a local date and time.
std::string DateKey(int year, int month, int day);
std::string TimeKey(int hour, int minute);

// A local calendar day as the diary's files name it ("ddmmyy") and count it (as
// DayLine::day_number, for the year 20yy the key names).
struct DiaryDay {
    std::string date_key;
    int32_t day_number = 0;
};
DiaryDay DiaryDayOf(int year, int month, int day);
// The day that `when` falls on in the system's time zone.
DiaryDay LocalDiaryDay(
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// What start-up reads from the last-run file: its last line, or "1" when there is none.
std::string LastRunLine(std::string_view last_run_bytes);
bool LastExitWasUnauthorized(std::string_view last_run_line);
// "Naposledy: " and the name of the line's last character.
std::string LastRunSummary(std::string_view last_run_line);

// The number of activity digits on the last line of the log when it is a day line (13
// characters or more), whatever its date; 0 otherwise. Wraps at 256 like the gauge's counter.
uint8_t HoursToday(std::string_view log_bytes);
// "Za dobu běhu: " and the names of the last day line's runs, newest first, each followed
// by " | "; empty when the last line is not a day line.
std::string RunsOfLastDay(std::string_view log_bytes);

// True when the last line of the log is not dated `today` ("ddmmyy").
bool IsFirstRunToday(std::string_view log_bytes, std::string_view today);

// The "hhmm" that the hour rule measures from: the first four characters of the last-run
// file's last line, or "0000" when they are missing or not all digits.
std::string PreviousStart(std::string_view last_run_bytes);

// What one exit writes.
struct RunRecord {
    char digit = '0';        // the activity code
    std::string last_run;    // the whole new content of the last-run file
    std::string log_append;  // added to the end of the log; empty when the run is not counted
    bool counted() const { return !log_append.empty(); }
};

// The record of a run that started at `start_time` ("hhmm") and ends on `today` ("ddmmyy")
// with the chosen item `index` (0 to 7, or -1 for an exit without activity).
RunRecord PlanRunRecord(int32_t index, std::string_view last_run_bytes, std::string_view log_bytes,
                        std::string_view today, std::string_view start_time);

// Creates an empty file where nothing exists yet; true when it did. Anything else in its
// place (a directory, say) is left for the read that follows to report.
bool CreateIfMissing(const std::string& path, WriteOps& ops = DefaultWriteOps());

// Reads both files of `data_dir`, plans the record and writes it: either both files get it or
// neither does (see the .cpp). Throws FileError with the system's reason on any failure.
RunRecord RecordRunInFiles(const std::string& data_dir, int32_t index, std::string_view today,
                           std::string_view start_time, WriteOps& ops = DefaultWriteOps());

// The message shown when the run has been recorded ("\r" between its lines).
std::string EndMessage(char digit, bool counted, double elapsed_seconds);

}  // namespace odp
