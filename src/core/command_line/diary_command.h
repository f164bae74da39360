// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --statistiky, --historie and --csv: the diary printed without a window. The data
// directory is found as a start finds it, but nothing is created: a look at the diary must
// not leave a settings file or a data directory behind.
#include <cstdint>
#include <string>

#include "core/command_line/command_outcome.h"
#include "core/diary/diary_export.h"
#include "core/files/user_files.h"

namespace odp {

class ReportLocale;

// The export of the log in `data_dir` (the prefix of the data file names) on `out`; a log
// that cannot be read or has a bad date gives a Czech line on `err` and status 1. The
// statistics count the postpones of the last 30 days up to `today_day_number`.
CommandOutcome RunDiaryExport(DiaryExport what, const std::string& data_dir,
                              const ReportLocale& locale, uint32_t tick_count,
                              int32_t today_day_number);

}  // namespace odp
