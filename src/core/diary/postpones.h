// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The postponed scheduled breaks: odlozene.odn in the data folder, one line per day that had
// any, "ddmmyy N" (the day's key as the statistics log writes it, one space, the count in
// decimal), each ended by CR LF. A line of any other form (a hand edit, a damaged disk) is
// kept byte for byte, and neither counted nor changed.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/file_io.h"

namespace odp {

// The bytes of the file after one more postpone on the day `date_key` ("ddmmyy"): the day's
// line raised by one in place, or a new line for it at the end. A key that names no day of
// the calendar throws std::invalid_argument.
std::string WithOneMorePostpone(std::string_view bytes, std::string_view date_key);

// Counts one postpone on `date_key` in the file at `path` at once, under the lock on its
// folder; a missing file is created private, as the other data files are. On any failure
// the file stays as it was and FileError says why.
void RecordPostpone(const std::string& path, std::string_view date_key,
                    WriteOps& ops = DefaultWriteOps());

struct PostponeCounts {
    uint32_t total = 0;
    // The day `today` and the 29 before it; a day after today (a clock that was wrong) is in
    // the total only.
    uint32_t last_30_days = 0;
};

// Day numbers as DayLine::day_number counts them.
PostponeCounts CountPostpones(std::string_view bytes, int32_t today_day_number);

// The counts of odlozene.odn in `data_dir` (the prefix of the data file names). A file that
// is missing or cannot be read counts none: the statistics of the log still stand.
PostponeCounts CountPostponesIn(const std::string& data_dir, int32_t today_day_number);

}  // namespace odp
