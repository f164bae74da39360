// SPDX-License-Identifier: GPL-3.0-or-later
// --statistiky, --historie and --csv: what is printed or said for each state of the log.
#include "core/command_line/diary_command.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "czech_report_locale.h"
#include "temp_dir_test.h"

namespace {

namespace fs = std::filesystem;

class DiaryCommandTest : public odp::testing::TempDirTest {
protected:
    static constexpr int32_t kToday = 13861;  // 14.12.2007

    odp::CommandOutcome Run(odp::DiaryExport what) const {
        return odp::RunDiaryExport(what, DataDir(), odp::testing::CzechReportLocale(), 0, kToday);
    }
};

TEST_F(DiaryCommandTest, EachExportOfAReadableLogOnStandardOutput) {
    Put("statistika.odn", "\r\n131207 0815 315\r\n");
    Put("odlozene.odn", "131207 2\r\n141107 4\r\n");  // yesterday, and 30 days ago
    for (const auto what :
         {odp::DiaryExport::kStatistics, odp::DiaryExport::kHistory, odp::DiaryExport::kCsv}) {
        const odp::CommandOutcome outcome = Run(what);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, odp::ExportDiary("\r\n131207 0815 315\r\n", what,
                                                odp::testing::CzechReportLocale(), 0, {6, 2}));
        EXPECT_EQ(outcome.err, "");
    }
    const std::string statistics = Run(odp::DiaryExport::kStatistics).out;
    EXPECT_TRUE(
        statistics.ends_with("\n  Zábava        0x\n\n  Odložené přestávky: 6\n"
                             "  Odložené přestávky za posledních 30 dní: 2\n"))
        << statistics;
}

TEST_F(DiaryCommandTest, ALogThatCannotBeReadIsOneCzechLineAndStatusOne) {
    const std::string path = Path("statistika.odn");
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string reason;
    } cases[] = {
        {"missing", [] {}, "soubor nenalezen"},
        {"a folder", [&] { fs::create_directory(path); }, "je to složka, ne soubor"},
        {"a FIFO", [&] { ::mkfifo(path.c_str(), 0600); }, "není to obyčejný soubor"},
        {"a bad date", [&] { Put("statistika.odn", "\r\n301302 0815 3\r\n"); },
         "den s neplatným datem"},
        {"unreadable",
         [&] {
             Put("statistika.odn", "\r\n131207 0815 3\r\n");
             ::chmod(path.c_str(), 0);
         },
         ::geteuid() == 0 ? "" : "chybí oprávnění ke čtení"},
    };
    for (const auto& c : cases) {
        Reset();
        c.arrange();
        if (c.reason.empty()) continue;  // root reads everything
        for (const auto what :
             {odp::DiaryExport::kStatistics, odp::DiaryExport::kHistory, odp::DiaryExport::kCsv}) {
            const odp::CommandOutcome outcome = Run(what);
            EXPECT_EQ(outcome.status, 1) << c.what;
            EXPECT_EQ(outcome.out, "") << c.what;
            EXPECT_EQ(outcome.err,
                      "odpocnik: Deník " + path + " nelze přečíst (" + c.reason + ").\n")
                << c.what;
        }
    }
}

// Lowers the address space the process may take to what it holds now and `headroom` more,
// for as long as it lives.
class ScopedMemoryLimit {
public:
    explicit ScopedMemoryLimit(std::size_t headroom) {
        ::getrlimit(RLIMIT_AS, &old_);
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlimit lowered{pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom,
                             old_.rlim_max};
        ::setrlimit(RLIMIT_AS, &lowered);
    }
    ~ScopedMemoryLimit() { ::setrlimit(RLIMIT_AS, &old_); }
    ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
    ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;

private:
    rlimit old_{};
};

// A diary too big for the memory at hand, to read or to turn into text, fails as an
// unreadable one does instead of ending the program.
TEST_F(DiaryCommandTest, ADiaryTooBigForMemoryIsOneCzechLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process where an allocation would fail";
#endif
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::string path = Path("statistika.odn");
    const struct {
        const char* what;
        std::function<void()> arrange;
        odp::DiaryExport export_kind;
    } cases[] = {
        // Sparse: a gigabyte that takes no room on the disk.
        {"too big to read", [&] { fs::resize_file(path, 1024 * kMiB); }, odp::DiaryExport::kCsv},
        // Four million runs in one day: a history of some 70 MB.
        {"too big a history",
         [&] { Put("statistika.odn", "\r\n131207 0815 " + std::string(4 * kMiB, '3')); },
         odp::DiaryExport::kHistory},
    };
    for (const auto& c : cases) {
        Reset();
        Put("statistika.odn", "");
        c.arrange();
        odp::CommandOutcome outcome;
        {
            const ScopedMemoryLimit limit(32 * kMiB);
            outcome = Run(c.export_kind);
        }
        EXPECT_EQ(outcome.status, 1) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(outcome.err, "odpocnik: Deník " + path + " nelze přečíst (nedostatek paměti).\n")
            << c.what;
    }
}

}  // namespace
