// SPDX-License-Identifier: GPL-3.0-or-later
// Two break windows of one user ending at the same moment: each reads the diary, plans its
// record and writes it, and the diary must come out as if they had ended one after the other.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/diary/records.h"
#include "processes_at_once.h"
#include "temp_dir_test.h"

namespace {

using odp::testing::RunInProcessesAtOnce;

class RecordsInParallelTest : public odp::testing::TempDirTest {
protected:
    // Starts one process per start time, all held at a gate until every one exists, each
    // recording a run of `today`; true when every one recorded its run without an error.
    bool RecordAtOnce(const std::string& today, const std::vector<const char*>& starts) {
        return RunInProcessesAtOnce(static_cast<int>(starts.size()), [&](int i) {
            odp::RecordRunInFiles(DataDir(), i, today, starts[static_cast<std::size_t>(i)]);
        });
    }
};

// A run at 08:00 (code '1') and one at 20:00 (code '2') end together, each on a day of its
// own. One after the other, the day gets one day line: "0800 12" when the morning run comes
// first, "2000 2" when the evening one does (the morning run then falls within the hour that
// was last counted, and is not). The last-run file names 20:00 either way.
TEST_F(RecordsInParallelTest, TwoExitsAtOnceLeaveWhatOneAfterTheOtherWould) {
    Put("odpocnik.dat", "");
    Put("statistika.odn", "");
    constexpr int kRounds = 40;
    auto date = std::chrono::sys_days{std::chrono::year{2020} / 1 / 1};
    std::string expected_log;
    int morning_first = 0;
    for (int round = 0; round < kRounds; ++round, date += std::chrono::days{1}) {
        const std::chrono::year_month_day ymd{date};
        const std::string today =
            odp::DateKey(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
        ASSERT_TRUE(RecordAtOnce(today, {"0800", "2000"})) << "round " << round;
        const std::string log = Get("statistika.odn");
        const std::string morning = "\r\n" + today + " 0800 12";
        const std::string evening = "\r\n" + today + " 2000 2";
        if (log == expected_log + morning) {
            ++morning_first;
            expected_log += morning;
            EXPECT_EQ(Get("odpocnik.dat"), "200012") << "round " << round;
        } else {
            ASSERT_EQ(log, expected_log + evening) << "round " << round;
            expected_log += evening;
            EXPECT_EQ(Get("odpocnik.dat"), "200011") << "round " << round;
        }
    }
    std::printf("the morning run ended first in %d of %d rounds\n", morning_first, kRounds);
}

}  // namespace
