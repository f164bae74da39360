// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the chart page draws each thing: the bars' stacked pieces, the hour axis, the
// labels under the bars and the legend with each code's share. Painting only walks this
// list, so tests can check what is drawn without looking at pixels.
#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

#include "core/diary/chart.h"
#include "gui/window_layer.h"

class QFontMetrics;

struct ChartSegment {
    int bar = 0;    // index into the model's bars
    int code = 0;   // 0 to 8; -1 for hours of characters outside the codes
    QRect rect;     // in widget pixels, whole numbers so that edges stay sharp at any scale
    QColor colour;  // the code's colour; code 0 is hatched over it
};

struct ChartLegendRow {
    int code = 0;
    QRect swatch;
    QColor colour;
    QString name;              // "Alt+F4!", "Komunikace" ...
    QString share;             // "12,5 %"
    QPoint name_at, share_at;  // text baselines; the share is right-aligned to share_at
};

struct ChartText {
    QPoint at;  // baseline start
    QString text;
};

struct ChartLayout {
    QRect plot;                  // the hour axis runs up its left edge
    int first_bar = 0;           // the first bar in sight
    int visible_bars = 0;        // how many fit
    int pitch = 1;               // from one bar's left edge to the next
    std::vector<QRect> columns;  // the whole height of each bar in sight, for pointing at it
    std::vector<ChartSegment> segments;
    std::vector<ChartText> axis_labels, bar_labels;
    std::vector<int> grid_lines;  // y of each step of the axis above 0
    QRect legend;
    QString legend_title;
    std::vector<ChartLegendRow> legend_rows;
};

// The bars that fit a plot of this many pixels, at least one.
int VisibleBars(const odp::ChartModel& model, int plot_width);

// `first_bar` is clamped so that the last bar is in sight when it can be.
ChartLayout LayOutChart(const odp::ChartModel& model, QSize size, const QFontMetrics& metrics,
                        int first_bar, const QString& decimal_separator);

QColor ChartQColor(int code);
