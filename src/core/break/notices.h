// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remarks shown in the status line during the break.
#include <string>

namespace odp {

inline constexpr int kNoticeCount = 34;

// The remark of that number (0 to 33), UTF-8.
const char* NoticeText(int number);
// The remark between its frames, as the status line shows it.
std::string FramedNotice(int number);

}  // namespace odp
