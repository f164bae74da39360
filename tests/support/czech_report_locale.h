// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's locale with the Czech day names and the decimal comma fixed, without Qt, so
// that report texts built anywhere can be compared to the letter.
#include <string>

#include "core/diary/report.h"

namespace odp::testing {

class CzechReportLocale : public ReportLocale {
public:
    // Empty outside 1 to 7, as Qt's names are.
    std::string ShortDayName(int weekday) const override;
    std::string FullDayName(int weekday) const override;
    std::string DecimalSeparator() const override { return ","; }
};

}  // namespace odp::testing
