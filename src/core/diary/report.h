// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the report window and the count of unauthorised exits, built from the bytes
// of the statistics log; the statistics end with the postponed breaks. Output is UTF-8,
// lines separated by "\n".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/diary/day_line.h"
#include "core/diary/postpones.h"

namespace odp {

inline constexpr char kHistoryUnavailable[] =
    "Historie není dostupná. Chyba v souboru statistika.odn (soubor nenalezen).";
inline constexpr char kStatisticsUnavailable[] =
    "Statistika není dostupná. Chyba v souboru statistika.odn (soubor nenalezen).";
inline constexpr char kHelpUnavailable[] =
    "Nápověda není dostupná. Soubor odpocnik.hlp nebyl nalezen.";

// The bar glyph of the chart: a solid block one character cell wide.
inline constexpr char kBarGlyph[] = "\u2588";

// What the texts need of the user's locale. Texts are UTF-8; weekday runs from 1 (Monday)
// to 7 (Sunday).
class ReportLocale {
public:
    virtual ~ReportLocale() = default;
    virtual std::string ShortDayName(int weekday) const = 0;
    virtual std::string FullDayName(int weekday) const = 0;
    virtual std::string DecimalSeparator() const = 0;
};

struct ReportTexts {
    std::string history;
    std::string statistics;
};

// The day lines of the log in file order, each pointing into `log`. Nothing when a day
// line's date is not a calendar date: every page of the report then says so.
std::optional<std::vector<DayLine>> ReadDayLines(std::string_view log);

// Both texts, newest day first. Nothing when a day line's date is not a calendar date.
// `tick_count` is the system's 32-bit millisecond count since it started.
std::optional<ReportTexts> BuildReportTexts(std::string_view log, const ReportLocale& locale,
                                            uint32_t tick_count, const PostponeCounts& postpones);
ReportTexts BuildReportTexts(const std::vector<DayLine>& days, const ReportLocale& locale,
                             uint32_t tick_count, const PostponeCounts& postpones);
// Each of the two texts alone.
std::string BuildHistoryText(const std::vector<DayLine>& days, const ReportLocale& locale);
std::string BuildStatisticsText(const std::vector<DayLine>& days, const ReportLocale& locale,
                                uint32_t tick_count, const PostponeCounts& postpones);
// Reads the log first; a log that cannot be read or parsed gives the two "unavailable" texts.
ReportTexts BuildReportTextsFromFile(const std::string& log_path, const ReportLocale& locale,
                                     uint32_t tick_count, const PostponeCounts& postpones);

// hours / days to the nearest hundredth (ties to the even hundredth), without trailing zeros;
// 0 when there are no days.
std::string FormatAverage(uint32_t hours, uint32_t days, std::string_view decimal_separator);
// The time of day of a millisecond count, whole days dropped: "hh:nn".
std::string FormatUptime(uint32_t tick_count);

struct ExitCount {
    uint32_t hours = 0;
    uint32_t exits = 0;
};
ExitCount CountUnauthorisedExits(std::string_view log);
std::string UnauthorisedExitMessage(const ExitCount& count);

}  // namespace odp
