// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's locale from the user's QLocale. The report window and the command line's
// --statistiky and --historie share it, so the two print the same bytes. It needs no
// display: QLocale reads the locale from the environment, without any application object.
#include <QLocale>
#include <string>

#include "core/diary/report.h"

class QtReportLocale : public odp::ReportLocale {
public:
    std::string ShortDayName(int weekday) const override {
        return locale_.dayName(weekday, QLocale::ShortFormat).toStdString();
    }
    std::string FullDayName(int weekday) const override {
        return locale_.dayName(weekday, QLocale::LongFormat).toStdString();
    }
    std::string DecimalSeparator() const override { return locale_.decimalPoint().toStdString(); }

private:
    QLocale locale_;
};
