// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Graf" page of the report window: the chart of the last days, weeks or months, the
// chosen bar's figures under it and "Uložit obrázek..." for a PNG of the chart.
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/diary/chart.h"
#include "core/diary/report.h"
#include "gui/window_layer.h"

class ChartView;
class Platform;
class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;

class ChartPage : public QWidget {
    Q_OBJECT
public:
    ChartPage(Platform& platform, QWidget* parent = nullptr);

    // Keeps what the chart needs of the diary's day lines and shows the last days; the
    // weeks and the months are built when first asked for.
    void SetDays(const std::vector<odp::DayLine>& days,
                 std::unique_ptr<const odp::ReportLocale> locale);
    // In place of the chart, when the log cannot be read.
    void SetUnavailable(const QString& text);

    void ShowPeriod(odp::ChartPeriod period);
    // Asks where to save and writes the chart there at twice the screen's pixels.
    void SaveImage();

    ChartView* View = nullptr;
    QRadioButton* Days = nullptr;
    QRadioButton* Weeks = nullptr;
    QRadioButton* Months = nullptr;
    QPushButton* SaveButton = nullptr;
    QLabel* FiguresLabel = nullptr;  // the chosen bar's figures, on one line
    QLabel* Unavailable = nullptr;

private:
    void ShowFigures(int bar);
    void ShowFiguresLine(const QString& text);

    Platform& platform_;
    std::vector<odp::ChartDay> days_;
    std::unique_ptr<const odp::ReportLocale> locale_;
    std::array<std::optional<odp::ChartModel>, 3> models_;
};
