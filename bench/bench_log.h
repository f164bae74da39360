// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A statistics log for the benchmarks: one day line a day from 1 January 2000, each with 1 to
// 24 activity digits (about 27 bytes a day), the same for every run.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string MakeLog(int days) {
    std::string log;
    log.reserve(static_cast<std::size_t>(days) * 32);
    auto date = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
    uint32_t random = 12345;
    char header[16];
    for (int i = 0; i < days; ++i, date += std::chrono::days{1}) {
        const std::chrono::year_month_day ymd{date};
        std::snprintf(header, sizeof header, "%02u%02u%02d 0815 ", unsigned(ymd.day()),
                      unsigned(ymd.month()), int(ymd.year()) % 100);
        log += "\r\n";
        log += header;
        random = random * 1103515245u + 12345u;
        const int digits = 1 + int((random >> 16) % 24);
        for (int d = 0; d < digits; ++d) {
            random = random * 1103515245u + 12345u;
            log += char('0' + (random >> 16) % 9);
        }
    }
    return log;
}
