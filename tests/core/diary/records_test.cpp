// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's rules: what start-up reads from the two files, the hour rule and the exact bytes
// that an exit writes.
#include "core/diary/records.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// One day line as the log holds it: a line end, the date as ddmmyy, the start as hhmm, then one
// digit for each counted run, oldest first. The digits begin after twelve characters, and "315"
// stands for three runs, the last of them a 5.
const std::string kLog3Runs = "\r\n131207 0815 315";

// The year keeps just its last two digits, so 2107 and 2007 both give "07".
TEST(DateAndTimeKeys, AreTwoDigitsEach) {
    EXPECT_EQ(odp::DateKey(2007, 12, 13), "131207");
    EXPECT_EQ(odp::DateKey(2000, 1, 2), "020100");
    EXPECT_EQ(odp::DateKey(2107, 3, 31), "310307");
    EXPECT_EQ(odp::TimeKey(8, 5), "0805");
    EXPECT_EQ(odp::TimeKey(0, 0), "0000");
    EXPECT_EQ(odp::TimeKey(23, 59), "2359");
}

TEST(DiaryDay, KeyAndDayNumberOfACalendarDay) {
    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    // The expected day number is the count of days since 1 January 1970, which is what `sys_days`
    // holds, so the calendar arithmetic is checked against the standard library.
    const struct {
        int year, month, day;
        const char* key;
        sys_days date;
    } cases[] = {
        {2007, 12, 14, "141207", sys_days{2007y / 12 / 14}},
        {2000, 1, 1, "010100", sys_days{2000y / 1 / 1}},
        {2028, 2, 29, "290228", sys_days{2028y / 2 / 29}},
        // The key holds two digits of the year, and the day is counted as the key reads.
        {2107, 3, 31, "310307", sys_days{2007y / 3 / 31}},
    };
    for (const auto& c : cases) {
        const odp::DiaryDay day = odp::DiaryDayOf(c.year, c.month, c.day);
        EXPECT_EQ(day.date_key, c.key);
        EXPECT_EQ(day.day_number, c.date.time_since_epoch().count()) << c.key;
    }
    // 2027 is no leap year, so 29 February must be refused and not rolled over to 1 March.
    EXPECT_THROW(odp::DiaryDayOf(2027, 2, 29), std::invalid_argument);
}

// Sets the time zone for as long as it lives.
class ScopedTimeZone {
public:
    // The old value is copied into a string before `setenv` runs, because the pointer from
    // `getenv` may go stale once the environment changes. `tzset` then makes the C library take up
    // the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was unset before is removed again and not left empty, since the C library
    // treats an empty TZ differently from a missing one.
    ~ScopedTimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would put the old zone back when it died, while the original was still meant to be in
    // force.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all, which is not the same as set to an empty string.
    std::optional<std::string> old_;
};

// The day is the one on the user's wall clock, not the one in Greenwich.
TEST(DiaryDay, LocalDayOfAMomentFollowsTheTimeZone) {
    using namespace std::chrono_literals;
    // 1 January 2027, 23:30 UTC.
    const auto late_evening = std::chrono::sys_days{2027y / 1 / 1} + 23h + 30min;
    // POSIX zone strings count westward: "CET-1" is one hour ahead of UTC and "EST5" five hours
    // behind. None of them names a summer time, so the offsets stay fixed and no time zone
    // database is needed.
    const struct {
        const char* zone;
        const char* key;
        std::chrono::sys_days date;
    } cases[] = {
        {"UTC0", "010127", 2027y / 1 / 1},
        {"CET-1", "020127", 2027y / 1 / 2},    // 00:30 in Prague
        {"EST5", "010127", 2027y / 1 / 1},     // 18:30 in New York
        {"NZST-12", "020127", 2027y / 1 / 2},  // 11:30 in Wellington
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the former zone is back before the next case sets its
        // own.
        const ScopedTimeZone zone(c.zone);
        const odp::DiaryDay day = odp::LocalDiaryDay(late_evening);
        EXPECT_EQ(day.date_key, c.key) << c.zone;
        EXPECT_EQ(day.day_number, c.date.time_since_epoch().count()) << c.zone;
    }
}

// `bytes` is the whole last-run file; the two expected values are both read from its last line.
struct LastRunCase {
    const char* bytes;
    const char* summary;
    bool unauthorized;
};

// A full line is the start as hhmm, then '1' for an allowed exit or '0' for an unauthorised one,
// then the activity's code. The two answers look at different characters: in "081500\r" the CR
// takes the place of the code, so the name is empty, and the character before it is '0', so the
// exit is unauthorised.
TEST(LastRunAtStart, SummaryAndKindOfThePreviousExit) {
    const LastRunCase cases[] = {
        {"", "Naposledy: Komunikace", false},  // empty reads as "1"
        {"081513", "Naposledy: Práce s PC", false},
        {"081500", "Naposledy: Ukončení!!!", true},
        {"081518", "Naposledy: Zábava", false},
        {"7", "Naposledy: Web", false},     // one character: the exit counts as allowed
        {"08", "Naposledy: Zábava", true},  // the second-to-last is '0'
        {"08151x", "Naposledy: ", false},   // unknown code: empty name
        {"junk\r\n081513", "Naposledy: Práce s PC", false},  // the last line counts
        {"081513\r\n", "Naposledy: Práce s PC", false},      // a final line end adds no line
        {"081500\r", "Naposledy: ", true},                   // a lone CR stays in the line
        {"\r\n", "Naposledy: Komunikace", false},
    };
    for (const auto& c : cases) {
        const std::string line = odp::LastRunLine(c.bytes);
        EXPECT_EQ(odp::LastRunSummary(line), c.summary) << c.bytes;
        EXPECT_EQ(odp::LastExitWasUnauthorized(line), c.unauthorized) << c.bytes;
    }
}

// `hours` is as narrow as the counter under test, which is why a long line needs a test of its own
// below.
struct LogCase {
    const char* name;
    std::string bytes;
    uint8_t hours;
    const char* runs;
};

// Hours are the number of characters after the twelfth on the last line, whatever they are:
// "garbage garbage" has 15 and gives 3. A character with no activity still takes its place in the
// list, with an empty name. With zero hours the text is wholly empty, without even its heading.
TEST(LogAtStart, HoursAndRunsOfTheLastLine) {
    const LogCase cases[] = {
        {"empty", "", 0, ""},
        {"only the leading line end", "\r\n", 0, ""},
        {"one digit", "\r\n131207 0815 3", 1, "Za dobu běhu: Práce s PC | "},
        {"newest first", kLog3Runs, 3, "Za dobu běhu: Různé | Komunikace | Práce s PC | "},
        {"an earlier day still counts", "\r\n131207 0815 315\r\n141207 0905 20", 2,
         "Za dobu běhu: Ukončení!!! | Moje | "},
        {"short last line", "\r\n131207 0815 3\r\n1", 0, ""},
        {"twelve characters", "\r\n131207 0815 ", 0, ""},
        {"lone LF lines", "\n131207 0815 3\n141207 0905 2", 1, "Za dobu běhu: Moje | "},
        {"lone CR inside", "\r\n131207 0815 3\r1", 3,
         "Za dobu běhu: Komunikace |  | Práce s PC | "},
        {"non-digits", "\r\n131207 0815 9x", 2, "Za dobu běhu:  |  | "},
        {"junk line", "garbage garbage", 3, "Za dobu běhu:  |  |  | "},
        {"ends with a line end", "\r\n131207 0815 31\r\n", 2,
         "Za dobu běhu: Komunikace | Práce s PC | "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odp::HoursToday(c.bytes), c.hours) << c.name;
        EXPECT_EQ(odp::RunsOfLastDay(c.bytes), c.runs) << c.name;
    }
}

// The count is kept modulo 256, so 259 digits give 3 and 102400, being 400 times 256, gives 0. The
// list of runs is not cut with it: each '2' adds the seven bytes of "Moje | ".
TEST(LogAtStart, HoursWrapAtTwoHundredFiftySix) {
    EXPECT_EQ(odp::HoursToday("\r\n131207 0815 " + std::string(256, '1')), 0);
    EXPECT_EQ(odp::HoursToday("\r\n131207 0815 " + std::string(259, '1')), 3);
    const std::string huge = "\r\n131207 0815 " + std::string(std::size_t{100} * 1024, '2');
    EXPECT_EQ(odp::HoursToday(huge), static_cast<uint8_t>(100 * 1024));
    const std::string runs = odp::RunsOfLastDay(huge);
    EXPECT_EQ(runs.size(), std::string("Za dobu běhu: ").size() + std::size_t{100} * 1024 * 7);
}

// The date is compared only when the last line has more than six characters. A shorter one matches
// no day, so the next run opens a new day line.
TEST(IsFirstRunToday, ComparesTheFirstSixCharactersOfTheLastLine) {
    struct Case {
        const char* log;
        bool first;
    };
    const Case cases[] = {
        {"", true},
        {"\r\n", true},
        {"\r\n131207 0815 3", false},
        {"\r\n121207 0815 3", true},
        {"\r\n131207 0815 3\r\n131207", true},    // six characters: key "000000"
        {"\r\n131207 0815 3\r\n1312070", false},  // seven are enough
        {"\r\n131207 0815 3\r\n1", true},
        {"\r\n131207 0815 3\r\n", false},  // a final line end is no new line
        {"\n131207 0815 3", false},
        {"\r\n121207 0815 3\r131207 0900 1", true},  // a lone CR ends no line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odp::IsFirstRunToday(c.log, "131207"), c.first) << c.log;
    }
}

// The first four characters of the last line count only if all four are digits; one bad or missing
// character turns the whole start into "0000".
TEST(PreviousStart, FourDigitsOrZero) {
    struct Case {
        const char* last_run;
        const char* start;
    };
    const Case cases[] = {{"081513", "0815"}, {"", "0000"},           {"081", "0000"},
                          {"0815", "0815"},   {"ab1513", "0000"},     {"08:513", "0000"},
                          {" 81513", "0000"}, {"x\r\n091500", "0915"}};
    for (const auto& c : cases) EXPECT_EQ(odp::PreviousStart(c.last_run), c.start) << c.last_run;
}

// `last_run` and `log` are the files' contents before the exit, `new_last_run` is the full new
// content of the first, and `appended` is what goes on the end of the second, empty when the run
// is not counted.
struct PlanCase {
    const char* name;
    // Runs from 0 to 7 for an activity, whose digit is one higher; -1 is an unauthorised exit,
    // with digit '0'.
    int32_t index;
    std::string last_run;
    std::string log;
    const char* today;
    const char* start;
    std::string new_last_run;
    std::string appended;
};

// Both starts are compared as plain hhmm numbers, and a later run of the same day counts from a
// difference of 99 on. After 0815, 0913 is 98 away and not counted, while 0914 is 99 away and is.
// A day's first run counts whatever the hour. A run that is not counted keeps the old start in the
// last-run file, so the hour still runs from the last counted one, but the exit kind and code are
// replaced: 081513 becomes 081515.
TEST(PlanRunRecord, HourRuleAndTheBytesOfBothFiles) {
    const PlanCase cases[] = {
        {"fresh install", 2, "", "", "131207", "0815", "081513", "\r\n131207 0815 3"},
        {"first of the day, unauthorised", -1, "081513", kLog3Runs, "141207", "0905", "090500",
         "\r\n141207 0905 0"},
        {"first of the day ignores the hour", 0, "090013", "\r\n131207 0900 3", "141207", "0901",
         "090111", "\r\n141207 0901 1"},
        {"08:50 after 08:15 is not counted", 4, "081513", "\r\n131207 0815 3", "131207", "0850",
         "081515", ""},
        {"09:13 is not counted", 7, "081513", "\r\n131207 0815 3", "131207", "0913", "081518", ""},
        {"09:14 is counted", 0, "081513", "\r\n131207 0815 3", "131207", "0914", "091411", "1"},
        {"unauthorised and counted adds a 0", -1, "081513", "\r\n131207 0815 3", "131207", "1000",
         "100000", "0"},
        {"unauthorised, not counted", -1, "081513", "\r\n131207 0815 3", "131207", "0830", "081500",
         ""},
        {"09:00 then 10:00 (999)", 1, "090012", "\r\n131207 0900 2", "131207", "1000", "100012",
         "2"},
        {"09:30 then 10:28", 1, "093012", "\r\n131207 0930 2", "131207", "1028", "093012", ""},
        {"09:30 then 10:29", 1, "093012", "\r\n131207 0930 2", "131207", "1029", "102912", "2"},
        {"23:50 recorded after midnight", 5, "220016", "\r\n131207 2200 6", "141207", "2350",
         "235016", "\r\n141207 2350 6"},
        {"after midnight's line nothing counts", 5, "235016", "\r\n141207 2350 6", "141207", "2330",
         "235016", ""},
        {"non-digit previous start", 2, "ab:c13", "\r\n131207 0815 3", "131207", "0100", "010013",
         "3"},
        {"non-digit previous start, too early", 2, "ab:c13", "\r\n131207 0815 3", "131207", "0058",
         "000013", ""},
        {"short last-run line", 2, "08", "\r\n131207 0815 3", "131207", "0058", "000013", ""},
        {"log ending in a line end", 2, "081513", "\r\n131207 0815 3\r\n", "131207", "0930",
         "093013", "3"},
        {"digit on a line of its own", 2, "093013", "\r\n131207 0815 3\r\n3", "131207", "0931",
         "093113", "\r\n131207 0931 3"},
        {"lone CR on the last line", 2, "081513", "\r\n131207 0815 3\r", "131207", "0930", "093013",
         "3"},
    };
    // The digit is set even when nothing is appended, because the last-run file and the end
    // message need it for runs that are not counted too.
    for (const auto& c : cases) {
        const auto record = odp::PlanRunRecord(c.index, c.last_run, c.log, c.today, c.start);
        EXPECT_EQ(record.last_run, c.new_last_run) << c.name;
        EXPECT_EQ(record.log_append, c.appended) << c.name;
        EXPECT_EQ(record.counted(), !c.appended.empty()) << c.name;
        EXPECT_EQ(record.digit, static_cast<char>('0' + c.index + 1)) << c.name;
    }
}

// Index 8 would give the digit '9', which names no activity, and -2 would fall below '0'. An empty
// start is refused because both files are built from it.
TEST(PlanRunRecord, RefusesWhatNoExitCanPass) {
    EXPECT_THROW(odp::PlanRunRecord(8, "", "", "131207", "0815"), std::out_of_range);
    EXPECT_THROW(odp::PlanRunRecord(-2, "", "", "131207", "0815"), std::out_of_range);
    EXPECT_THROW(odp::PlanRunRecord(0, "", "", "131207", ""), std::invalid_argument);
}

// Seconds are rounded before they are split into minutes, so 59.6 shows as 01:00 and never as
// 00:60. For digit '0' the counted flag changes nothing in the text.
TEST(EndMessage, AllowedCountedNotCountedAndUnauthorised) {
    EXPECT_EQ(odp::EndMessage('3', true, 125.4),
              "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: 02:05");
    EXPECT_EQ(odp::EndMessage('8', false, 59.6),
              "Konec přestávky!\rData uložena.\rDélka přestávky: 01:00");
    const std::string unauthorised =
        "Nepovolené ukončení programu!\rPopovídáme si o tom příště!\rDélka přestávky: 00:07";
    EXPECT_EQ(odp::EndMessage('0', true, 7), unauthorised);
    EXPECT_EQ(odp::EndMessage('0', false, 7), unauthorised);
}

}  // namespace
