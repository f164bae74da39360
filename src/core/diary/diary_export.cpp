// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/diary_export.h"

#include <array>

#include "core/diary/activities.h"
#include "core/diary/chart.h"
#include "core/diary/report.h"

namespace odp {

std::optional<std::string> DiaryCsv(std::string_view log) {
    const auto days = ReadDayLines(log);
    if (!days) return std::nullopt;
    std::string csv = "datum,spuštění,hodiny";
    for (int code = 0; code < kChartCodes; ++code) {
        csv.append(",").append(ReportActivityName(static_cast<char>('0' + code)));
    }
    csv += '\n';
    for (const DayLine& day : *days) {
        const std::string& d = day.date;  // "dd.mm.yyyy", checked by the parse
        csv.append(d, 6, 4).append("-").append(d, 3, 2).append("-").append(d, 0, 2);
        // Anything but digits could be read as a formula or split the row: left out.
        csv.append(",");
        if (IsFourDigits(day.start))
            csv.append(day.start, 0, 2).append(":").append(day.start, 2, 2);
        csv.append(",").append(std::to_string(day.digits.size()));
        std::array<uint32_t, kChartCodes> counts{};
        for (char c : day.digits) {
            const int code = ActivityCodeNumber(c);
            if (code >= 0) ++counts[static_cast<std::size_t>(code)];
        }
        for (uint32_t count : counts) csv.append(",").append(std::to_string(count));
        csv += '\n';
    }
    return csv;
}

std::optional<std::string> ExportDiary(std::string_view log, DiaryExport what,
                                       const ReportLocale& locale, uint32_t tick_count,
                                       const PostponeCounts& postpones) {
    if (what == DiaryExport::kCsv) return DiaryCsv(log);
    const auto days = ReadDayLines(log);
    if (!days) return std::nullopt;
    // Only the text asked for: the history of a long diary is many times its size.
    std::string text = what == DiaryExport::kHistory
                           ? BuildHistoryText(*days, locale)
                           : BuildStatisticsText(*days, locale, tick_count, postpones);
    // The history of an empty diary is empty; everything else ends with a line end.
    if (!text.empty()) text += '\n';
    return text;
}

}  // namespace odp
