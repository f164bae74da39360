// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_window/chart_layout.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/diary/activities.h"

namespace {

// Bars no thinner than this, so that weeks and months stay countable; more scroll.
constexpr int kLeastPitch = 6;

// Adds up one row of the legend: a square swatch one line high, the gaps, a sample name and the
// longest share. Measured from fixed texts, the width follows the font and not the data, so the
// plot does not change width when other figures are shown.
int LegendWidth(const QFontMetrics& metrics) {
    const int names = metrics.horizontalAdvance(QStringLiteral("Programování"));
    return metrics.height() + metrics.averageCharWidth() * 2 + names +
           metrics.horizontalAdvance(QStringLiteral(" 100,0 %")) + metrics.averageCharWidth();
}

// Half a text line, but at least 4 pixels: a height of 20 gives 10, a height of 6 gives 4.
int Margin(const QFontMetrics& metrics) { return std::max(4, metrics.height() / 2); }

// A few days still leave room for more, so that one day is not a wall.
constexpr int kLeastSlots = 10;

// The plot's width is shared out among the bars. At 300 pixels, 30 bars get 10 each; 3 bars count
// as 10 slots and get 30 each; 100 bars would get 3, which is raised to 6, so that only 50 fit and
// the rest have to be scrolled to.
int Pitch(const odp::ChartModel& model, int plot_width) {
    const int bars = std::max<int>(static_cast<int>(model.bars.size()), kLeastSlots);
    return std::max(kLeastPitch, plot_width / bars);
}

}  // namespace

QColor ChartQColor(int code) {
    // Negative codes stand for hours outside the known codes; they are white and never reach
    // ChartColour.
    if (code < 0) return QColor(255, 255, 255);
    const odp::Rgb rgb = odp::ChartColour(code);
    return QColor(rgb.r, rgb.g, rgb.b);
}

int VisibleBars(const odp::ChartModel& model, int plot_width) {
    // Rounded down, so a bar that fits only in part is not counted. The result can exceed the
    // number of bars, since the few-days rule and the rounding in Pitch leave spare slots.
    return std::max(1, plot_width / Pitch(model, plot_width));
}

ChartLayout LayOutChart(const odp::ChartModel& model, QSize size, const QFontMetrics& metrics,
                        int first_bar, const QString& decimal_separator) {
    ChartLayout layout;
    const int margin = Margin(metrics);
    const int line = metrics.height();

    // The legend on the right: a title, then one row per code with its share.
    const int legend_width = LegendWidth(metrics);
    layout.legend = QRect(size.width() - margin - legend_width, margin, legend_width,
                          size.height() - 2 * margin);
    layout.legend_title = QStringLiteral("Podíl hodin");
    const int row_height = line + line / 3;
    for (int code = 0; code < odp::kChartCodes; ++code) {
        ChartLegendRow row;
        row.code = code;
        // The "code + 1" leaves the first row to the title, and half a line separates the two.
        // With a line of 15 the rows are 20 high, so code 0 starts 27 pixels below the legend's
        // top.
        const int top = layout.legend.top() + row_height * (code + 1) + line / 2;
        row.swatch = QRect(layout.legend.left(), top + (row_height - line) / 2, line, line);
        row.colour = ChartQColor(code);
        row.name = QString::fromUtf8(odp::ReportActivityName(static_cast<char>('0' + code)));
        row.share = QString::fromStdString(
            odp::FormatShare(model.total_per_code[static_cast<std::size_t>(code)],
                             model.total_hours, decimal_separator.toStdString()));
        const int baseline = row.swatch.top() + metrics.ascent() - (line - metrics.height()) / 2;
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get past the
        // swatch.
        row.name_at = QPoint(row.swatch.right() + 1 + metrics.averageCharWidth(), baseline);
        row.share_at = QPoint(layout.legend.right(), baseline);
        layout.legend_rows.push_back(std::move(row));
    }

    // The plot: the axis labels on its left, the bar labels under it.
    const int axis_width =
        metrics.horizontalAdvance(QString::number(model.axis_top) + " h") + margin / 2;
    // The legend is placed first and the plot takes what is left of it. A QRect made from two
    // points includes both corners, hence the final -1 in the bottom one.
    layout.plot = QRect(
        QPoint(margin + axis_width + margin / 2, margin + line / 2),
        QPoint(layout.legend.left() - margin * 3, size.height() - margin - line - margin / 2 - 1));
    // Too small to draw in: the legend is already filled, while the bars, labels and grid lines
    // stay empty and visible_bars stays 0.
    if (layout.plot.width() < kLeastPitch || layout.plot.height() < line) return layout;
    const int plot_bottom = layout.plot.bottom() + 1;  // the zero line, under the last row
    // Rounds to the nearest pixel by adding half the divisor: 3 hours on an axis of 8 in a plot
    // 100 high give (300 + 4) / 8 = 38 pixels above the zero line. The product is taken in 64 bits
    // so that it does not overflow, and the divisor is at least 1 for an empty axis.
    const auto y_of = [&](uint64_t hours) {
        return plot_bottom - static_cast<int>((hours * static_cast<uint64_t>(layout.plot.height()) +
                                               model.axis_top / 2) /
                                              std::max<uint32_t>(1, model.axis_top));
    };
    // Needs a step above 0 to come to an end. A top of 8 with a step of 2 gives the labels 0, 2,
    // 4, 6 and "8 h"; the unit appears only on the label that equals the top.
    for (uint32_t hours = 0; hours <= model.axis_top; hours += model.axis_step) {
        const int y = y_of(hours);
        if (hours > 0) layout.grid_lines.push_back(y);
        const QString text = QString::number(hours) + (hours == model.axis_top ? " h" : "");
        layout.axis_labels.push_back(
            {QPoint(layout.plot.left() - margin / 2 - metrics.horizontalAdvance(text),
                    y + metrics.ascent() / 2 - 1),
             text});
    }

    layout.pitch = Pitch(model, layout.plot.width());
    layout.visible_bars = VisibleBars(model, layout.plot.width());
    const int bars = static_cast<int>(model.bars.size());
    // With 100 bars and 50 in sight the first can be 50 at most. When all bars fit, the difference
    // is zero or negative and the inner max keeps the clamp's range valid.
    layout.first_bar = std::clamp(first_bar, 0, std::max(0, bars - layout.visible_bars));
    // A quarter of the pitch, at least 2 pixels, is left as the gap: a pitch of 30 gives a bar of
    // 23, a pitch of 6 a bar of 4. Two text lines are the upper limit, so a few bars do not grow
    // into slabs.
    const int bar_width =
        std::min(std::max(layout.pitch - std::max(2, layout.pitch / 4), 3), line * 2);
    const int last = std::min(bars, layout.first_bar + layout.visible_bars);
    // Labels far enough apart not to touch.
    const int label_width = metrics.horizontalAdvance(
        QString::fromStdString(model.bars.empty() ? std::string() : model.bars.back().label));
    // Labels 40 wide with characters of 7 need 54 pixels; at a pitch of 10 that is 54 / 10 + 1 =
    // 6, a label on every sixth bar.
    const int label_every =
        std::max(1, (label_width + metrics.averageCharWidth() * 2) / layout.pitch + 1);
    for (int i = layout.first_bar; i < last; ++i) {
        const odp::ChartBar& bar = model.bars[static_cast<std::size_t>(i)];
        const int left = layout.plot.left() + (i - layout.first_bar) * layout.pitch +
                         (layout.pitch - bar_width + 1) / 2;
        // Columns are indexed from the first bar in sight, while segments carry the bar's index in
        // the model.
        layout.columns.emplace_back(left, layout.plot.top(), bar_width, layout.plot.height());
        // Stacked from code 0 at the bottom, each piece from the running total, so that the
        // pieces meet without gaps and the top is the bar's whole height.
        uint64_t below = 0;
        // Each call moves the shared total up, so the pieces must be stacked in order from the
        // bottom.
        const auto stack = [&](int code, uint32_t hours) {
            if (hours == 0) return;
            const int bottom = y_of(below);
            below += hours;
            const int top = y_of(below);
            layout.segments.push_back(
                {i, code, QRect(left, top, bar_width, bottom - top), ChartQColor(code)});
        };
        uint32_t named = 0;
        for (int code = 0; code < odp::kChartCodes; ++code) {
            const uint32_t hours = bar.per_code[static_cast<std::size_t>(code)];
            named += hours;
            stack(code, hours);
        }
        // What the codes do not account for goes on top: 8 hours with 6 under codes leave a white
        // piece of 2. The subtraction is unsigned, so the codes' sum must not exceed the bar's
        // hours.
        stack(-1, bar.hours - named);
        // Counted back from the last bar, so the newest one has a label and scrolling does not
        // move the labels to other bars. With 30 bars and every sixth labelled, these are indexes
        // 29, 23, 17, 11 and 5.
        if ((bars - 1 - i) % label_every == 0) {
            const QString text = QString::fromStdString(bar.label);
            const int centre = left + bar_width / 2;
            int x = centre - metrics.horizontalAdvance(text) / 2;
            // A label centred under an edge bar may reach past the plot; this holds it within a
            // margin of the plot's left edge and clear of the legend.
            x = std::clamp(x, layout.plot.left() - margin,
                           layout.legend.left() - margin - metrics.horizontalAdvance(text));
            layout.bar_labels.push_back(
                {QPoint(x, plot_bottom + margin / 2 + metrics.ascent()), text});
        }
    }
    return layout;
}
