// SPDX-License-Identifier: GPL-3.0-or-later
// The diary printed outside the window, to the byte, for the two-day example log.
#include "core/diary/diary_export.h"

#include <gtest/gtest.h>

#include "core/diary/postpones.h"
#include "czech_report_locale.h"

namespace {

// The two days carry the codes 3, 1, 5 and 2, 0. The history below prints the newer day first and
// the hours of a day from last to first, whereas the CSV keeps the order of the log.
const char kExampleLog[] = "\r\n131207 0815 315\r\n141207 0905 20";
// In milliseconds this is 180300000, well within 32 bits. The statistics show it as 02:05: whole
// days are dropped, and 50 hours leave 2 after two days.
constexpr uint32_t kFiftyHoursFiveMinutes = (50u * 60 + 5) * 60 * 1000;
// Only the statistics tell them.
constexpr odp::PostponeCounts kPostpones{5, 2};

// An export that was refused comes back as "(nothing)", which keeps it apart from one that
// succeeded with empty text.
std::string Export(std::string_view log, odp::DiaryExport what) {
    return odp::ExportDiary(log, what, odp::testing::CzechReportLocale(), kFiftyHoursFiveMinutes,
                            kPostpones)
        .value_or("(nothing)");
}

TEST(DiaryExport, ExampleLogToTheByte) {
    const struct {
        odp::DiaryExport what;
        const char* bytes;
    } cases[] = {
        {odp::DiaryExport::kHistory,
         "\n"
         " Datum: 14.12.2007, pátek\n"
         " Spuštění: 09:05\n"
         " Doba běhu: 2h\n"
         "\n"
         "   Alt+F4!\n"
         "   Moje\n"
         "\n"
         " Datum: 13.12.2007, čtvrtek\n"
         " Spuštění: 08:15\n"
         " Doba běhu: 3h\n"
         "\n"
         "   Různé\n"
         "   Komunikace\n"
         "   Práce s PC\n"},
        {odp::DiaryExport::kStatistics,
         " Statistika\n"
         " ==========\n"
         "\n"
         "  Celkem dní: 2\n"
         "  Celkem hodin běhu: 5\n"
         "   - Z toho ukončení: 1\n"
         "  Průměrná délka běhu: 2,5h\n"
         "\n"
         "  Od startu Windows: 02:05\n"
         "\n"
         " Graf - hodin běhu\n"
         " =================\n"
         "  pá 14.12.2007 \u2588\u2588 (2)\n"
         "  čt 13.12.2007 \u2588\u2588\u2588 (3)\n"
         "\n"
         " Činnosti\n"
         " ========\n"
         "\n"
         "  Alt+F4!       1x\n"
         "  Komunikace    1x\n"
         "  Moje          1x\n"
         "  Práce s PC    1x\n"
         "  Programování  0x\n"
         "  Různé         1x\n"
         "  Škola         0x\n"
         "  Web           0x\n"
         "  Zábava        0x\n"
         "\n"
         "  Odložené přestávky: 5\n"
         "  Odložené přestávky za posledních 30 dní: 2\n"},
        {odp::DiaryExport::kCsv,
         "datum,spuštění,hodiny,Alt+F4!,Komunikace,Moje,Práce s PC,Programování,Různé,Škola,Web,"
         "Zábava\n"
         "2007-12-13,08:15,3,0,1,0,1,0,1,0,0,0\n"
         "2007-12-14,09:05,2,1,0,1,0,0,0,0,0,0\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Export(kExampleLog, c.what), c.bytes) << static_cast<int>(c.what);
    }
}

TEST(DiaryExport, EmptyDiaryAndDamagedLines) {
    using W = odp::DiaryExport;
    // An empty diary is no failure: the history is an empty text, and the CSV still has its
    // heading line.
    EXPECT_EQ(Export("", W::kHistory), "");
    EXPECT_EQ(Export("\r\n", W::kCsv),
              "datum,spuštění,hodiny,Alt+F4!,Komunikace,Moje,Práce s PC,Programování,Různé,"
              "Škola,Web,Zábava\n");
    // Unknown characters count as hours only.
    const std::string csv = Export("\r\n010108 0815 9x8", W::kCsv);
    // Cutting after the first line end drops the heading. Of 9, x and 8 only the 8 has a column,
    // so three hours stand beside a single 1.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1), "2008-01-01,08:15,3,0,0,0,0,0,0,0,0,1\n");
    // One impossible date, here 31 February, refuses the whole export in each format, although the
    // line before it is valid.
    for (W what : {W::kHistory, W::kStatistics, W::kCsv}) {
        EXPECT_EQ(Export("\r\n131207 0815 3\r\n310207 0815 3", what), "(nothing)");
    }
}

// A start that is not four digits was damaged or written by hand: its cell stays empty, so
// that a spreadsheet never reads a formula or a separator out of it.
TEST(DiaryExport, CsvStartCellHoldsATimeOrNothing) {
    // Each start is exactly four characters long, so the hours after it stay in their usual place
    // and only the content of the start differs.
    const struct {
        const char* start;
        const char* cell;
    } cases[] = {
        {"0815", "08:15"}, {"2359", "23:59"}, {"9999", "99:99"},  // digits pass as written
        {"=1+1", ""},      {"@A-1", ""},      {"+123", ""},      {"-123", ""},    {"1,\"5", ""},
        {"08:1", ""},      {" 815", ""},      {"08\t5", ""},     {"081\x9a", ""},
    };
    for (const auto& c : cases) {
        const std::string csv =
            Export("\r\n010108 " + std::string(c.start) + " 13", odp::DiaryExport::kCsv);
        // The digits 1 and 3 make two hours, and these cells must come out the same whether or not
        // the start is dropped.
        EXPECT_EQ(csv.substr(csv.find('\n') + 1),
                  "2008-01-01," + std::string(c.cell) + ",2,0,1,0,1,0,0,0,0,0\n")
            << c.start;
    }
}

}  // namespace
