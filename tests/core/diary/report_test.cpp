// SPDX-License-Identifier: GPL-3.0-or-later
// The report window's texts and the count of unauthorised exits.
#include "core/diary/report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/files/data_files.h"
#include "czech_report_locale.h"
#include "temp_dir_test.h"

namespace {

using Lines = std::vector<std::string>;

using odp::testing::CzechReportLocale;

// Gives one line more than there are line feeds: an empty text is one empty line, and a final line
// feed would leave an empty last element. The tests rely on this when they count lines from either
// end.
Lines Split(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        lines.push_back(text.substr(start, lf == std::string::npos ? lf : lf - start));
        if (lf == std::string::npos) return lines;
        start = lf + 1;
    }
}

// For logs that must build. On failure it records the error and hands back empty texts, so the
// caller goes on without touching an empty optional. `tick` is the time since system start in
// milliseconds.
odp::ReportTexts Build(std::string_view log, uint32_t tick = 0,
                       const odp::PostponeCounts& postpones = {}) {
    auto texts = odp::BuildReportTexts(log, CzechReportLocale(), tick, postpones);
    EXPECT_TRUE(texts.has_value()) << log;
    return texts.value_or(odp::ReportTexts{});
}

// The statistics text without its chart: heading lines, the activity table and the
// postpones below it.
Lines Heading(const std::string& statistics) {
    // The first twelve lines are fixed and end with the underline of the chart's title. Index 12
    // is therefore the newest day's bar, or the blank line after the chart when there are no days.
    Lines lines = Split(statistics);
    return Lines(lines.begin(), lines.begin() + 12);
}
// Counted from the end, because the chart above has one line per day and moves everything below
// it. The nine rows come in Czech alphabetical order and not by code: row 3 is code '3' but row 5
// is code '5' only by chance of the names.
Lines ActivityTable(const std::string& statistics) {
    Lines lines = Split(statistics);
    return Lines(lines.end() - 12, lines.end() - 3);
}
// A blank line, the total and the count for the last 30 days.
Lines Postpones(const std::string& statistics) {
    Lines lines = Split(statistics);
    return Lines(lines.end() - 3, lines.end());
}

// Three hours on the first day and two on the second, with a single '0': five hours, one
// unauthorised exit and an average of 2,5.
const char kExampleLog[] = "\r\n131207 0815 315\r\n141207 0905 20";

// History runs backwards twice: the newest day comes first, and within a day the newest digit, so
// "20" lists the '0' before the '2'. The chart follows the same order of days.
TEST(ReportTexts, TwoDayExampleLineByLine) {
    // 50 hours and 5 minutes in milliseconds; with two whole days dropped, 02:05 remains. The pair
    // holds the postpones in total and in the last 30 days.
    const auto texts = Build(kExampleLog, (50u * 60 + 5) * 60 * 1000, {7, 3});
    EXPECT_EQ(Split(texts.history), (Lines{
                                        "",
                                        " Datum: 14.12.2007, pátek",
                                        " Spuštění: 09:05",
                                        " Doba běhu: 2h",
                                        "",
                                        "   Alt+F4!",
                                        "   Moje",
                                        "",
                                        " Datum: 13.12.2007, čtvrtek",
                                        " Spuštění: 08:15",
                                        " Doba běhu: 3h",
                                        "",
                                        "   Různé",
                                        "   Komunikace",
                                        "   Práce s PC",
                                    }));
    EXPECT_EQ(Split(texts.statistics), (Lines{
                                           " Statistika",
                                           " ==========",
                                           "",
                                           "  Celkem dní: 2",
                                           "  Celkem hodin běhu: 5",
                                           "   - Z toho ukončení: 1",
                                           "  Průměrná délka běhu: 2,5h",
                                           "",
                                           "  Od startu Windows: 02:05",
                                           "",
                                           " Graf - hodin běhu",
                                           " =================",
                                           "  pá 14.12.2007 ██ (2)",
                                           "  čt 13.12.2007 ███ (3)",
                                           "",
                                           " Činnosti",
                                           " ========",
                                           "",
                                           "  Alt+F4!       1x",
                                           "  Komunikace    1x",
                                           "  Moje          1x",
                                           "  Práce s PC    1x",
                                           "  Programování  0x",
                                           "  Různé         1x",
                                           "  Škola         0x",
                                           "  Web           0x",
                                           "  Zábava        0x",
                                           "",
                                           "  Odložené přestávky: 7",
                                           "  Odložené přestávky za posledních 30 dní: 3",
                                       }));
}

// A line feed alone separates lines as well as CR LF does. Day and month keep their leading zeros
// in the text.
TEST(ReportTexts, OneDigitDayAndLoneLineEnds) {
    const auto texts = Build("\n010108 2350 8");  // 1 January 2008, a Tuesday
    EXPECT_EQ(Split(texts.history), (Lines{"", " Datum: 01.01.2008, úterý", " Spuštění: 23:50",
                                           " Doba běhu: 1h", "", "   Zábava"}));
    EXPECT_EQ(Split(texts.statistics)[12], "  út 01.01.2008 █ (1)");
    EXPECT_EQ(ActivityTable(texts.statistics).back(), "  Zábava        1x");
}

TEST(ReportTexts, NoDayLinesGiveZerosAndAnEmptyHistory) {
    // In the last log no line is a day line: one has its date and start but no digit after them,
    // one is just a date, and the rest are empty.
    for (const char* log : {"", "\r\n", "\r\n131207 0815 \r\n141207\r\n\r\n"}) {
        const auto texts = Build(log);
        EXPECT_EQ(texts.history, "") << log;
        const Lines lines = Split(texts.statistics);
        // Twelve heading lines, four around the title of the activity table, nine activities and
        // three lines of postpones.
        ASSERT_EQ(lines.size(), 12u + 4 + 9 + 3) << log;  // no chart lines
        EXPECT_EQ(lines[3], "  Celkem dní: 0");
        EXPECT_EQ(lines[4], "  Celkem hodin běhu: 0");
        EXPECT_EQ(lines[5], "   - Z toho ukončení: 0");
        // With no days there is nothing to divide by, and the average has to come out as a plain
        // zero.
        EXPECT_EQ(lines[6], "  Průměrná délka běhu: 0h");
        EXPECT_EQ(lines[12], "");
        EXPECT_EQ(lines[13], " Činnosti");
        for (const std::string& row : ActivityTable(texts.statistics)) {
            EXPECT_EQ(row.substr(row.size() - 2), "0x") << row;
        }
        EXPECT_EQ(
            Postpones(texts.statistics),
            (Lines{"", "  Odložené přestávky: 0", "  Odložené přestávky za posledních 30 dní: 0"}));
    }
}

// All four characters after the start, the final space included, add to the hours and to the bar.
// History gives each a line, which stays blank after the indent when the code is unknown.
TEST(ReportTexts, CharactersOutsideTheCodesCountAsHoursOnly) {
    const auto texts = Build("\r\n131207 0815 3x9 ");
    EXPECT_EQ(Split(texts.history),
              (Lines{"", " Datum: 13.12.2007, čtvrtek", " Spuštění: 08:15", " Doba běhu: 4h", "",
                     "   ", "   ", "   ", "   Práce s PC"}));
    EXPECT_EQ(Heading(texts.statistics)[4], "  Celkem hodin běhu: 4");
    EXPECT_EQ(Split(texts.statistics)[12], "  čt 13.12.2007 ████ (4)");
    const Lines table = ActivityTable(texts.statistics);
    EXPECT_EQ(table[3], "  Práce s PC    1x");
    // Exactly one row may show a run, so the three unknown characters have been credited to no
    // activity.
    int listed = 0;
    for (const std::string& row : table) listed += row.substr(row.size() - 2) == "1x";
    EXPECT_EQ(listed, 1);
}

// Covers days and months out of range, 29 February in a common year, and a letter or space in each
// part of the key. The result is empty as a whole, so a caller never gets a report that silently
// lacks a day.
TEST(ReportTexts, AnyDateThatIsNotACalendarDayFailsTheWholeBuild) {
    const char* const bad[] = {"310299", "000000", "290201", "131307", "001207",
                               "320107", "1a1207", " 11207", "31041x"};
    for (const char* date : bad) {
        // The bad line comes after a good one: nothing built before it may survive.
        const std::string log = std::string("\r\n131207 0815 3\r\n") + date + " 0905 20";
        EXPECT_FALSE(odp::BuildReportTexts(log, CzechReportLocale(), 0, {}).has_value()) << date;
    }
    // Year 00 is read as 2000, which is a leap year, so 290200 is a real day although 290201 is
    // not.
    for (const char* date : {"290200", "290204", "311299", "010100"}) {
        const std::string log = std::string("\r\n") + date + " 0905 2";
        EXPECT_TRUE(odp::BuildReportTexts(log, CzechReportLocale(), 0, {}).has_value()) << date;
    }
    EXPECT_EQ(Split(Build("\r\n290200 0905 2").history)[1], " Datum: 29.02.2000, úterý");
}

// Days are lines of the log, not distinct dates, so equal dates are not merged and each keeps its
// own bar.
TEST(ReportTexts, SameDateOnTwoLinesCountsTwiceInReverseFileOrder) {
    const auto texts = Build("\r\n131207 0815 1\r\n131207 1000 22");
    const Lines history = Split(texts.history);
    EXPECT_EQ(history[2], " Spuštění: 10:00");
    // The later line has two runs and so fills seven lines of history, 0 to 6; the earlier one
    // starts at 7 and has its start time at 9.
    EXPECT_EQ(history[9], " Spuštění: 08:15");
    EXPECT_EQ(Heading(texts.statistics)[3], "  Celkem dní: 2");
    const Lines lines = Split(texts.statistics);
    EXPECT_EQ(lines[12], "  čt 13.12.2007 ██ (2)");
    EXPECT_EQ(lines[13], "  čt 13.12.2007 █ (1)");
}

// One day of three hours and seven of two make 17, and 17 / 8 is 2.125. The tie goes to the even
// digit, hence 2,12 and not 2,13.
TEST(ReportTexts, AverageOfSeventeenHoursOverEightDays) {
    std::string log;
    for (int day = 1; day <= 8; ++day) {
        log += "\r\n" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "1207 0800 ";
        log += day == 1 ? "333" : "33";
    }
    EXPECT_EQ(Heading(Build(log).statistics)[6], "  Průměrná délka běhu: 2,12h");
}

TEST(ReportTexts, StartTimeBytesReachTheTextAsUnicode) {
    // The '9' is written as an escape because a hex escape takes in every hex digit after it, and
    // "\xE89" would be read as one character. The letter is one byte in the log, so the digits
    // still begin after twelve.
    const auto texts = Build("\r\n131207 08\xE8\x39 3");  // a stray windows-1250 letter
    EXPECT_EQ(Split(texts.history)[2], " Spuštění: 08:č9");
}

// The report's count is wider than the one used at start-up, where 300 digits would wrap to 44.
TEST(ReportTexts, ADayLongerThan255DigitsKeepsItsTrueCount) {
    const auto texts = Build("\r\n131207 0815 " + std::string(300, '5'));
    EXPECT_EQ(Split(texts.history)[3], " Doba běhu: 300h");
    const std::string chart = Split(texts.statistics)[12];
    // Only the number after the bar is checked, which leaves the length of the bar itself open.
    EXPECT_NE(chart.find(" (300)"), std::string::npos);
    EXPECT_EQ(ActivityTable(texts.statistics)[5], "  Různé         300x");
}

using ReportTextsFromFile = odp::testing::TempDirTest;

// The three paths fail in different ways: no file, a log with an impossible date, and a folder
// that cannot be read as a file. Both texts are replaced together even when just one line is bad.
TEST_F(ReportTextsFromFile, GivesBothUnavailableTextsOnAnyFailure) {
    Put("bad.odn", "\r\n131207 0815 3\r\n310299 0815 3");
    Put("good.odn", kExampleLog);
    for (const auto& path : {Path("missing.odn"), Path("bad.odn"), dir_.string()}) {
        const auto texts = odp::BuildReportTextsFromFile(path, CzechReportLocale(), 0, {});
        EXPECT_EQ(texts.history, odp::kHistoryUnavailable) << path;
        EXPECT_EQ(texts.statistics, odp::kStatisticsUnavailable) << path;
    }
    EXPECT_EQ(odp::BuildReportTextsFromFile(Path("good.odn"), CzechReportLocale(), 0, {}).history,
              Build(kExampleLog).history);
}

// The postpones as the report window and --statistiky read them from the data folder: any
// trouble with their file shows as none, and the rest of the page stays as it is.
using StatisticsWithPostpones = odp::testing::TempDirTest;

TEST_F(StatisticsWithPostpones, EndWithTheCountsOfTheDataFoldersFile) {
    const std::string file = Path(odp::kPostponeFileName);
    const Lines none{"", "  Odložené přestávky: 0", "  Odložené přestávky za posledních 30 dní: 0"};
    const struct {
        const char* what;
        std::function<void()> arrange;
        Lines end;
        // Marks a case that rests on file permissions, which do not hold root back.
        bool root_reads_it = false;
    } cases[] = {
        {"a file",
         [&] { Put(odp::kPostponeFileName, "131207 2\r\n141207 1\r\n141107 4\r\n"); },
         {"", "  Odložené přestávky: 7", "  Odložené přestávky za posledních 30 dní: 3"}},
        {"no file", [] {}, none},
        {"a folder in its place", [&] { std::filesystem::create_directory(file); }, none},
        {"a file that may not be read",
         [&] {
             Put(odp::kPostponeFileName, "141207 1\r\n");
             ::chmod(file.c_str(), 0);
         },
         none, true},
    };
    // Day lines come in file order, so the last is the newest, and its day stands in for today.
    // That makes the result independent of the clock: 2 and 1 fall within the 30 days, while the 4
    // on 14.11.2007 is exactly 30 days back and counts only in the total of 7.
    const auto days = odp::ReadDayLines(kExampleLog);
    ASSERT_TRUE(days);
    const int32_t today = days->back().day_number;  // 14.12.2007; 14.11.2007 is 30 days before
    const Lines without = Split(Build(kExampleLog).statistics);
    for (const auto& c : cases) {
        if (c.root_reads_it && ::geteuid() == 0) continue;
        // Each case needs the folder without what the one before left there, since a directory or
        // an unreadable file under the same name would spoil the next.
        Reset();
        c.arrange();
        const std::string statistics = odp::BuildStatisticsText(
            *days, CzechReportLocale(), 0, odp::CountPostponesIn(DataDir(), today));
        EXPECT_EQ(Postpones(statistics), c.end) << c.what;
        const Lines lines = Split(statistics);
        // All but the last three lines must equal a report built with no postpones, so trouble
        // with their file cannot disturb the rest.
        EXPECT_EQ(Lines(lines.begin(), lines.end() - 3), Lines(without.begin(), without.end() - 3))
            << c.what;
    }
}

TEST(ReportFormat, AverageRoundsHalfToEvenWithoutTrailingZeros) {
    struct Case {
        uint32_t hours, days;
        const char* text;
    };
    // Two decimals, with ties going to the even digit: 1/8 is 0.125 and gives 0,12, while 3/8 is
    // 0.375 and gives 0,38. Trailing zeros go, and the separator with them, so 199/200 rounds to
    // 1,00 and shows as 1, but the inner zero of 1,05 stays. Zero days give 0. The largest hours
    // check that scaling by a hundred does not overflow 32 bits.
    const Case cases[] = {
        {0, 0, "0"},
        {5, 0, "0"},
        {5, 2, "2,5"},
        {3, 1, "3"},
        {17, 8, "2,12"},
        {1, 8, "0,12"},
        {3, 8, "0,38"},
        {1, 3, "0,33"},
        {2, 3, "0,67"},
        {1, 200, "0"},
        {3, 200, "0,02"},
        {199, 200, "1"},
        {21, 20, "1,05"},
        {101, 10, "10,1"},
        {24, 1, "24"},
        {0, 7, "0"},
        {4294967295u, 1, "4294967295"},
        {4294967295u, 4294967295u, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(odp::FormatAverage(c.hours, c.days, ","), c.text) << c.hours << "/" << c.days;
    }
    // The decimal separator comes from the caller and is not tied to Czech.
    EXPECT_EQ(odp::FormatAverage(5, 2, "."), "2.5");
}

// Minutes are cut off and not rounded, so 59999 ms is still 00:00, and a full day starts again
// from zero. The largest tick is 49 days, 17 hours, 2 minutes and some seconds.
TEST(ReportFormat, UptimeDropsWholeDays) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "00:00"},           {59999, "00:00"},
        {60000, "00:01"},       {(50u * 60 + 5) * 60 * 1000, "02:05"},
        {86399999, "23:59"},    {86400000, "00:00"},
        {4294967295u, "17:02"},  // the 32-bit count just before it wraps
    };
    for (const auto& [tick, text] : cases) EXPECT_EQ(odp::FormatUptime(tick), text) << tick;
}

// The five characters after the two starts are the hours, and the one '0' among them is the exit.
// The message names the hours first, then the exits.
TEST(UnauthorisedExits, CountAndMessageForTheExampleLog) {
    const auto count = odp::CountUnauthorisedExits(kExampleLog);
    EXPECT_EQ(count.hours, 5u);
    EXPECT_EQ(count.exits, 1u);
    EXPECT_EQ(odp::UnauthorisedExitMessage(count),
              "Z 5 hodin běhu bylo nepovolené ukončení zaznamenáno 1krát.");
}

// The count is made apart from the report, so the two must agree on what a day line is and which
// characters count. In the last log "short" is skipped, and nine zeros and eight other digits give
// 17 hours with 9 exits.
TEST(UnauthorisedExits, TotalsMatchTheStatistics) {
    for (const char* log : {"", "\r\n131207 0815 ", "\r\n131207 0815 0x0\n141207 0815 000\r",
                            "\r\n131207 0815 000000000\r\nshort\r\n141207 0905 12345678"}) {
        const auto count = odp::CountUnauthorisedExits(log);
        const Lines heading = Heading(Build(log).statistics);
        EXPECT_EQ(heading[4], "  Celkem hodin běhu: " + std::to_string(count.hours)) << log;
        EXPECT_EQ(heading[5], "   - Z toho ukončení: " + std::to_string(count.exits)) << log;
    }
}

}  // namespace
