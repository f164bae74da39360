// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diary outside the window: the statistics page's text, the history and a table for a
// spreadsheet, each as the bytes to print (UTF-8, "\n" after every line).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odp {

class ReportLocale;
struct PostponeCounts;

enum class DiaryExport { kStatistics, kHistory, kCsv };

// Nothing when a day line's date is not a calendar date, as the report window then shows
// no history and no statistics. Only the statistics tell the postpones.
std::optional<std::string> ExportDiary(std::string_view log, DiaryExport what,
                                       const ReportLocale& locale, uint32_t tick_count,
                                       const PostponeCounts& postpones);

// One row per day line in file order: the date (yyyy-mm-dd), the start (hh:mm, empty when
// the line's start is not four digits), the hours, then the count of each code '0' to '8';
// after a header row with the report's names.
std::optional<std::string> DiaryCsv(std::string_view log);

}  // namespace odp
