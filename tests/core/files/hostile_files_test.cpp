// SPDX-License-Identifier: GPL-3.0-or-later
// Data files a person (or an accident) can leave behind: huge, full of NULs, not files at
// all, unreadable, or holding bytes windows-1250 does not define. Each must give the usual
// outcome or a clear error, read without hanging, and keep memory near the file's size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "core/diary/records.h"
#include "core/diary/report.h"
#include "core/files/cp1250.h"
#include "core/files/notes.h"
#include "core/files/random_line.h"
#include "core/files/settings.h"
#include "czech_report_locale.h"
#include "temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

const odp::testing::CzechReportLocale kCzech;

long PeakRssMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

using HostileFileTest = odp::testing::TempDirTest;

TEST_F(HostileFileTest, LogOf200MegabytesIsReadFromItsLastLineAndGrowsByOneRecord) {
    // A hole of 200 MB (NULs, no disk space) ahead of a real last day line.
    const std::string tail = "\r\n131207 0815 3";
    const off_t hole = 200LL * 1024 * 1024;
    {
        const int fd = ::open(Path(odp::kLogFileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), hole), static_cast<ssize_t>(tail.size()));
        ::close(fd);
    }
    Put(odp::kLastRunFileName, "081513");
    const long rss_before = PeakRssMb();

    const std::string log = odp::ReadFile(Path(odp::kLogFileName));
    ASSERT_EQ(log.size(), static_cast<std::size_t>(hole) + tail.size());
    EXPECT_EQ(odp::HoursToday(log), 1);
    EXPECT_FALSE(odp::IsFirstRunToday(log, "131207"));
    EXPECT_TRUE(odp::IsFirstRunToday(log, "141207"));
    EXPECT_EQ(odp::CountUnauthorisedExits(log).exits, 0u);
    // A line of NULs is no day line: the report says the log is unusable.
    EXPECT_FALSE(odp::BuildReportTexts(log, kCzech, 0, {}).has_value());

    const auto record = odp::RecordRunInFiles(DataDir(), 2, "131207", "0930");
    EXPECT_TRUE(record.counted());
    EXPECT_EQ(fs::file_size(dir_ / odp::kLogFileName), log.size() + 1);
    EXPECT_EQ(Get(odp::kLastRunFileName), "093013");

    // Whole-file readers hold a copy or two of the file, never many.
    const long grown = PeakRssMb() - rss_before;
    EXPECT_LT(grown, 5 * 200) << "peak memory grew by " << grown << " MB";
    std::cout << "200 MB log: peak memory grew by " << grown << " MB\n";
}

TEST_F(HostileFileTest, NotesWithNulBytesAndA50MegabyteLineSurviveALoadAndASave) {
    std::string line(std::size_t{50} * 1024 * 1024, 'x');
    for (std::size_t i = 0; i < line.size(); i += 4099) line[i] = '\0';
    const std::string before =
        std::string("za\0ca\0tek\r\n", 11) + std::string("[1;N\0lov\xFD]\r\n", 12) + line + "\r\n";
    Put("poznamky.txt", before);

    const odp::ParsedNotes parsed = odp::ParseNotes(odp::ReadFile(Path("poznamky.txt")));
    ASSERT_EQ(parsed.sections[0].size(), 1u);
    EXPECT_EQ(parsed.sections[0][0], std::string("za\0ca\0tek", 9));
    ASSERT_EQ(parsed.sections[1].size(), 1u);
    EXPECT_EQ(parsed.sections[1][0], line);
    ASSERT_EQ(parsed.titles.size(), 1u);
    EXPECT_EQ(parsed.titles[0], std::string("N\0lov\xFD", 6));

    odp::SaveNotesFile(Path("poznamky.txt"), parsed.sections, parsed.titles);
    EXPECT_EQ(Get("poznamky.txt"), before);
}

TEST_F(HostileFileTest, ATipFileThatIsAFifoOrAFolderIsReportedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(Path("tip.odn").c_str(), 0644), 0);
    fs::create_directory(dir_ / "citaty.odn");
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c :
         {Case{"tip.odn", "Invalid argument"}, Case{"citaty.odn", "Is a directory"}}) {
        odp::RandomGenerator generator, untouched;
        try {
            odp::PickRandomLine(Path(c.name), generator, 7);
            ADD_FAILURE() << c.name << ": read as a file";
        } catch (const odp::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(generator.Next(), untouched.Next()) << c.name << ": generator was re-seeded";
    }
    // The same folder entries as the settings file or the log: a clear error.
    EXPECT_THROW(odp::LoadSettings(Path("tip.odn"), "/x"), std::runtime_error);
    fs::rename(dir_ / "tip.odn", dir_ / odp::kLogFileName);
    Put(odp::kLastRunFileName, "081513");
    EXPECT_THROW(odp::RecordRunInFiles(DataDir(), 2, "131207", "0930"), odp::FileError);
    EXPECT_EQ(Get(odp::kLastRunFileName), "081513");
    const auto texts = odp::BuildReportTextsFromFile(Path(odp::kLogFileName), kCzech, 0, {});
    EXPECT_EQ(texts.history, odp::kHistoryUnavailable);
}

TEST_F(HostileFileTest, AFileWithoutReadPermissionIsReportedWithTheSystemsReason) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which reads files whatever their permissions";
    }
    Put("tip.odn", "tip\r\n");
    Put(odp::kLogFileName, "\r\n131207 0815 3");
    Put(odp::kLastRunFileName, "081513");
    for (const char* name : {"tip.odn", odp::kLogFileName})
        fs::permissions(dir_ / name, fs::perms::none);
    odp::RandomGenerator generator;
    try {
        odp::PickRandomLine(Path("tip.odn"), generator, 1);
        ADD_FAILURE() << "unreadable tip file was read";
    } catch (const odp::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos) << e.what();
    }
    EXPECT_THROW(odp::RecordRunInFiles(DataDir(), 2, "131207", "0930"), odp::FileError);
    EXPECT_EQ(Get(odp::kLastRunFileName), "081513");
    EXPECT_EQ(odp::BuildReportTextsFromFile(Path(odp::kLogFileName), kCzech, 0, {}).statistics,
              odp::kStatisticsUnavailable);
}

TEST_F(HostileFileTest, BytesWindows1250LeavesUndefinedPassThroughEveryReader) {
    const std::string odd = "\x81\x83\x88\x90\x98";
    // Conversion: C1 controls of the same value, and back byte for byte.
    const std::string utf8 = odp::Cp1250ToUtf8(odd);
    EXPECT_EQ(utf8, "\u0081\u0083\u0088\u0090\u0098");
    std::size_t replaced = 99;
    EXPECT_EQ(odp::Utf8ToCp1250(utf8, &replaced), odd);
    EXPECT_EQ(replaced, 0u);
    // The raw bytes read as UTF-8 are malformed: each becomes '?'.
    EXPECT_EQ(odp::Utf8ToCp1250(odd, &replaced), "?????");
    EXPECT_EQ(replaced, 5u);

    // Tips, notes and settings keep them.
    Put("tip.odn", odd + "\r\n");
    odp::RandomGenerator generator;
    EXPECT_EQ(odp::PickRandomLine(Path("tip.odn"), generator, 3), odd);
    const std::string notes = odd + "\r\n[1;" + odd + "]\r\n" + odd + "\r\n";
    const odp::ParsedNotes parsed = odp::ParseNotes(notes);
    EXPECT_EQ(parsed.titles, std::vector<std::string>{odd});
    EXPECT_EQ(odp::ComposeNotes(parsed.sections, parsed.titles), notes);
    Put("odpocnik.ini",
        "[Systemove]\r\ncesta=/d" + odd + "/\r\n[Limity]\r\nprestavka=" + odd + "\r\n");
    const odp::Settings settings = odp::LoadSettings(Path("odpocnik.ini"), "/x");
    EXPECT_EQ(settings.DataDir, "/d" + utf8 + "/");
    EXPECT_EQ(settings.BreakLength, 120);

    // In the diary they are no activity codes: no names, no counted hours, no valid report.
    EXPECT_EQ(odp::LastRunSummary("0815" + odd), "Naposledy: ");
    EXPECT_EQ(odp::PreviousStart(odd + "0815"), "0000");
    const std::string log = "\r\n131207 0815 3" + odd;
    EXPECT_EQ(odp::HoursToday(log), 6);
    EXPECT_EQ(odp::RunsOfLastDay(log), "Za dobu běhu:  |  |  |  |  | Práce s PC | ");
    EXPECT_EQ(odp::CountUnauthorisedExits(log).exits, 0u);
    EXPECT_FALSE(odp::BuildReportTexts("\r\n1312" + odd.substr(0, 2) + " 0815 3", kCzech, 0, {}));
}

}  // namespace
