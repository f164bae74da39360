// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/report.h"

#include <array>
#include <vector>

#include "core/diary/activities.h"
#include "core/diary/day_line.h"
#include "core/files/cp1250.h"
#include "core/files/file_io.h"
#include "core/files/text_lines.h"

namespace odp {
namespace {

constexpr int kCodes = kActivityCount + 1;  // '0' and the activities

std::string Bar(std::size_t length) {
    std::string bar;
    bar.reserve(length * (sizeof kBarGlyph - 1));
    for (std::size_t i = 0; i < length; ++i) bar += kBarGlyph;
    return bar;
}

}  // namespace

std::string FormatAverage(uint32_t hours, uint32_t days, std::string_view decimal_separator) {
    if (days == 0) return "0";
    // Exact integer arithmetic, so a tie such as 2.125 really is a tie.
    const uint64_t scaled = uint64_t{hours} * 100;
    uint64_t hundredths = scaled / days;
    const uint64_t twice_rest = (scaled % days) * 2;
    if (twice_rest > days || (twice_rest == days && hundredths % 2 == 1)) ++hundredths;
    std::string text = std::to_string(hundredths / 100);
    const unsigned fraction = static_cast<unsigned>(hundredths % 100);
    if (fraction != 0) {
        text += decimal_separator;
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string FormatUptime(uint32_t tick_count) {
    constexpr uint32_t kMsPerDay = 24u * 60 * 60 * 1000;
    const uint32_t minutes = (tick_count % kMsPerDay) / 60000;
    const uint32_t h = minutes / 60, m = minutes % 60;
    std::string text;
    text += static_cast<char>('0' + h / 10);
    text += static_cast<char>('0' + h % 10);
    text += ':';
    text += static_cast<char>('0' + m / 10);
    text += static_cast<char>('0' + m % 10);
    return text;
}

std::optional<std::vector<DayLine>> ReadDayLines(std::string_view log) {
    std::vector<DayLine> days;
    bool valid = true;
    ForEachLine(log, [&](std::string_view line) {
        if (!IsDayLine(line)) return true;
        auto day = ParseDayLine(line);
        if (!day) {
            valid = false;
            return false;
        }
        days.push_back(std::move(*day));
        return true;
    });
    if (!valid) return std::nullopt;
    return days;
}

std::optional<ReportTexts> BuildReportTexts(std::string_view log, const ReportLocale& locale,
                                            uint32_t tick_count, const PostponeCounts& postpones) {
    const auto days = ReadDayLines(log);
    if (!days) return std::nullopt;
    return BuildReportTexts(*days, locale, tick_count, postpones);
}

ReportTexts BuildReportTexts(const std::vector<DayLine>& days, const ReportLocale& locale,
                             uint32_t tick_count, const PostponeCounts& postpones) {
    return ReportTexts{BuildHistoryText(days, locale),
                       BuildStatisticsText(days, locale, tick_count, postpones)};
}

// Days are written out newest first, each text built once from the end: the log may hold a
// hundred years of days.
std::string BuildHistoryText(const std::vector<DayLine>& days, const ReportLocale& locale) {
    std::array<std::string, 8> full_names;
    for (int weekday = 1; weekday <= 7; ++weekday)
        full_names[weekday] = locale.FullDayName(weekday);
    std::string history;
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        const std::string_view digits = day->digits;
        const std::string time =
            Cp1250ToUtf8(day->start.substr(0, 2)) + ":" + Cp1250ToUtf8(day->start.substr(2, 2));
        history.append("\n Datum: ").append(day->date).append(", ");
        history.append(full_names[day->weekday]).append("\n");
        history.append(" Spuštění: ").append(time).append("\n");
        history.append(" Doba běhu: ").append(std::to_string(digits.size())).append("h\n\n");
        for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
            history.append("   ").append(ReportActivityName(*c)).append("\n");
        }
    }
    if (!history.empty()) history.pop_back();  // no line end after the last line
    return history;
}

std::string BuildStatisticsText(const std::vector<DayLine>& days, const ReportLocale& locale,
                                uint32_t tick_count, const PostponeCounts& postpones) {
    uint32_t hours = 0;
    std::array<uint32_t, kCodes> per_code{};
    for (const DayLine& day : days) {
        for (char c : day.digits) {
            const int code = ActivityCodeNumber(c);
            if (code >= 0) ++per_code[static_cast<std::size_t>(code)];
        }
        hours += static_cast<uint32_t>(day.digits.size());
    }
    std::array<std::string, 8> short_names;
    for (int weekday = 1; weekday <= 7; ++weekday)
        short_names[weekday] = locale.ShortDayName(weekday);

    const auto day_count = static_cast<uint32_t>(days.size());
    std::string statistics;
    statistics.append(" Statistika\n ==========\n\n");
    statistics.append("  Celkem dní: ").append(std::to_string(day_count)).append("\n");
    statistics.append("  Celkem hodin běhu: ").append(std::to_string(hours)).append("\n");
    statistics.append("   - Z toho ukončení: ").append(std::to_string(per_code[0])).append("\n");
    statistics.append("  Průměrná délka běhu: ")
        .append(FormatAverage(hours, day_count, locale.DecimalSeparator()))
        .append("h\n\n");
    statistics.append("  Od startu Windows: ").append(FormatUptime(tick_count)).append("\n\n");
    statistics.append(" Graf - hodin běhu\n =================\n");
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        const std::size_t length = day->digits.size();
        statistics.append("  ").append(short_names[day->weekday]).append(" ").append(day->date);
        statistics.append(" ").append(Bar(length)).append(" (");
        statistics.append(std::to_string(length)).append(")\n");
    }
    statistics.append("\n Činnosti\n ========\n");
    for (int code = 0; code < kCodes; ++code) {
        statistics.append("\n").append(ActivityTableLabel(static_cast<char>('0' + code)));
        statistics.append(std::to_string(per_code[static_cast<std::size_t>(code)])).append("x");
    }
    statistics.append("\n\n  Odložené přestávky: ").append(std::to_string(postpones.total));
    statistics.append("\n  Odložené přestávky za posledních 30 dní: ")
        .append(std::to_string(postpones.last_30_days));
    return statistics;
}

ReportTexts BuildReportTextsFromFile(const std::string& log_path, const ReportLocale& locale,
                                     uint32_t tick_count, const PostponeCounts& postpones) {
    try {
        if (auto texts = BuildReportTexts(ReadFile(log_path), locale, tick_count, postpones)) {
            return std::move(*texts);
        }
    } catch (const FileError&) {
        // The two texts below stand for a log that cannot be read as for one that does not parse.
    }
    return ReportTexts{kHistoryUnavailable, kStatisticsUnavailable};
}

ExitCount CountUnauthorisedExits(std::string_view log) {
    ExitCount count;
    ForEachLine(log, [&](std::string_view line) {
        if (!IsDayLine(line)) return true;
        for (char c : DayDigits(line)) {
            ++count.hours;
            if (c == '0') ++count.exits;
        }
        return true;
    });
    return count;
}

std::string UnauthorisedExitMessage(const ExitCount& count) {
    return "Z " + std::to_string(count.hours) +
           " hodin běhu bylo nepovolené ukončení zaznamenáno " + std::to_string(count.exits) +
           "krát.";
}

}  // namespace odp
