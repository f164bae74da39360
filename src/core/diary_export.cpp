// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary_export.h"

#include <array>

#include "core/activities.h"
#include "core/chart.h"
#include "core/cp1250.h"
#include "core/report.h"

namespace odp {
namespace {

// A field as a spreadsheet reads it back: quoted when it holds a separator or a quote.
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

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
        const std::string start =
            Cp1250ToUtf8(day.start.substr(0, 2)) + ":" + Cp1250ToUtf8(day.start.substr(2, 2));
        csv.append(",").append(CsvField(start));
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
                                       const ReportLocale& locale, uint32_t tick_count) {
    if (what == DiaryExport::kCsv) return DiaryCsv(log);
    auto texts = BuildReportTexts(log, locale, tick_count);
    if (!texts) return std::nullopt;
    std::string text =
        what == DiaryExport::kHistory ? std::move(texts->history) : std::move(texts->statistics);
    // The history of an empty diary is empty; everything else ends with a line end.
    if (!text.empty()) text += '\n';
    return text;
}

}  // namespace odp
