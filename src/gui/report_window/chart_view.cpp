// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_window/chart_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Code 0 is black with light stripes: it stands out from every colour, in grey too.
void FillSegment(QPainter& painter, const ChartSegment& segment) {
    painter.fillRect(segment.rect, segment.colour);
    // Stripes go over the base colour, so the fill above has to come first. Bars and legend
    // swatches both pass through here and so match.
    if (segment.code == 0) {
        painter.fillRect(segment.rect, QBrush(QColor(255, 255, 255, 150), Qt::BDiagPattern));
    }
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // The plot lies on the memo's white like the other pages' text; the frame around it is
    // the window's colour.
    viewport()->setBackgroundRole(QPalette::Base);
}

// Replaces the model before the scroll bar is updated, because the new range is worked out from
// it. The choice is dropped without selectionChanged, so whoever shows the chosen bar's figures
// has to refresh them after this call.
void ChartView::SetModel(odp::ChartModel model) {
    model_ = std::move(model);
    selected_ = -1;
    UpdateScrollBar();
    // Has to follow the new range: the maximum is the position that shows the last bars of the
    // model.
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    viewport()->update();
}

QString ChartView::DecimalSeparator() const { return QLocale().decimalPoint(); }

// Nothing is cached: each call lays the chart out from the model, viewport size, font and scroll
// position of that moment, so hit tests agree with what is painted.
ChartLayout ChartView::Layout() const {
    return LayOutChart(model_, viewport()->size(), fontMetrics(), horizontalScrollBar()->value(),
                       DecimalSeparator());
}

void ChartView::UpdateScrollBar() {
    const ChartLayout layout = Layout();
    const int bars = static_cast<int>(model_.bars.size());
    QScrollBar* bar = horizontalScrollBar();
    // The scroll value is the index of the first bar in sight, not a pixel offset. With 30 bars
    // and room for 12 the range is 0 to 18; when all fit it is 0 to 0.
    bar->setRange(0, std::max(0, bars - layout.visible_bars));
    bar->setPageStep(layout.visible_bars);
    bar->setSingleStep(1);
}

// Clamps the index, so callers may step past either end. An empty model returns without a signal;
// otherwise the signal is sent even when the same bar is chosen again.
void ChartView::SelectBar(int index) {
    const int bars = static_cast<int>(model_.bars.size());
    if (bars == 0) return;
    selected_ = std::clamp(index, 0, bars - 1);
    const ChartLayout layout = Layout();
    QScrollBar* bar = horizontalScrollBar();
    if (selected_ < bar->value()) bar->setValue(selected_);
    // Scrolls just far enough to make the bar the last in sight: with 12 visible from 0, choosing
    // bar 15 sets the value to 4, which shows bars 4 to 15.
    if (selected_ >= bar->value() + layout.visible_bars) {
        bar->setValue(selected_ - layout.visible_bars + 1);
    }
    // Needed even without scrolling, since the highlight moves while the scroll value may stay the
    // same.
    viewport()->update();
    emit selectionChanged(selected_);
}

QString ChartView::Figures(int index) const {
    if (index < 0 || index >= static_cast<int>(model_.bars.size())) return {};
    return QString::fromStdString(odp::BarSummary(model_.bars[static_cast<std::size_t>(index)]));
}

int ChartView::BarAt(QPoint position) const {
    const ChartLayout layout = Layout();
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const QRect& column = layout.columns[i];
        // The gap between two bars belongs to the bar on its left.
        if (position.x() >= column.left() && position.x() < column.left() + layout.pitch &&
            position.y() >= layout.plot.top() && position.y() <= layout.plot.bottom() + 1) {
            // Columns hold just the bars in sight, so the scrolled-off bars are added back.
            return layout.first_bar + static_cast<int>(i);
        }
    }
    return -1;
}

QImage ChartView::Render(QSize size, qreal device_pixel_ratio) const {
    QImage image(size * device_pixel_ratio, QImage::Format_RGB32);
    // Set before the painter is opened, so Paint works in logical units: a size of 400 x 300 at
    // ratio 2 fills 800 x 600 pixels with the same layout.
    image.setDevicePixelRatio(device_pixel_ratio);
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(font());
    Paint(painter, size, horizontalScrollBar()->value());
    return image;
}

// Shared by the screen and the saved image. It lays out for the size it is given rather than
// calling Layout(), which is tied to the viewport.
void ChartView::Paint(QPainter& painter, QSize size, int first_bar) const {
    const QFontMetrics metrics(painter.font());
    const ChartLayout layout = LayOutChart(model_, size, metrics, first_bar, DecimalSeparator());
    const QPalette& colours = palette();
    const QColor text = colours.color(QPalette::Text);
    const QColor grid = colours.color(QPalette::Mid);

    // When the size leaves no room for a plot, the legend is still drawn.
    if (layout.plot.width() > 0 && layout.plot.height() > 0) {
        painter.setPen(grid);
        for (int y : layout.grid_lines) {
            painter.drawLine(layout.plot.left(), y, layout.plot.right(), y);
        }
        // The highlight is drawn over the grid but under the segments, so the bar keeps its own
        // colours. A chosen bar that is scrolled out of sight has no column and is skipped.
        if (selected_ >= layout.first_bar &&
            selected_ < layout.first_bar + static_cast<int>(layout.columns.size())) {
            const QRect column =
                layout.columns[static_cast<std::size_t>(selected_ - layout.first_bar)];
            painter.fillRect(column.adjusted(-2, 0, 2, 0),
                             colours.color(QPalette::Highlight).lighter(170));
        }
        for (const ChartSegment& segment : layout.segments) FillSegment(painter, segment);
        painter.setPen(text);
        // QRect::bottom() is the last row inside, so the zero line lies one below it: a plot with
        // top 10 and height 100 has bottom 109 and its line at 110.
        const int zero = layout.plot.bottom() + 1;
        painter.drawLine(layout.plot.left(), zero, layout.plot.right(), zero);
        painter.drawLine(layout.plot.left() - 1, layout.plot.top(), layout.plot.left() - 1, zero);
        for (const ChartText& label : layout.axis_labels) painter.drawText(label.at, label.text);
        for (const ChartText& label : layout.bar_labels) painter.drawText(label.at, label.text);
    }

    painter.setPen(text);
    const QFontMetrics& m = metrics;
    // drawText takes the baseline, hence the ascent added to the top.
    painter.drawText(layout.legend.left(), layout.legend.top() + m.ascent(), layout.legend_title);
    for (const ChartLegendRow& row : layout.legend_rows) {
        FillSegment(painter, ChartSegment{-1, row.code, row.swatch, row.colour});
        painter.setPen(text);
        // An outline from drawRect reaches one pixel beyond the rectangle's width and height; the
        // adjustment keeps it on the swatch.
        painter.drawRect(row.swatch.adjusted(0, 0, -1, -1));
        painter.drawText(row.name_at, row.name);
        // The layout gives the right end of the share, so the text's width is taken off to align
        // the shares on the right.
        painter.drawText(row.share_at - QPoint(m.horizontalAdvance(row.share), 0), row.share);
    }
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    Paint(painter, viewport()->size(), horizontalScrollBar()->value());
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void ChartView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateScrollBar();
}

// Scroll values count bars, so the viewport cannot be shifted by them as pixels and is painted
// anew.
void ChartView::scrollContentsBy(int, int) { viewport()->update(); }

void ChartView::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(model_.bars.size()) - 1;
    // Before any choice, the first key starts from the newest bar.
    const int from = selected_ < 0 ? last + 1 : selected_;
    // At least one, so the page keys still move when no bar fits.
    const int page = std::max(1, Layout().visible_bars);
    switch (event->key()) {
        case Qt::Key_Left:
            return SelectBar(selected_ < 0 ? last : from - 1);
        case Qt::Key_Right:
            return SelectBar(selected_ < 0 ? last : from + 1);
        case Qt::Key_PageUp:
            // With 30 bars, none chosen and a page of 12, this goes from 30 to bar 18. SelectBar
            // handles a result below zero and an empty model.
            return SelectBar(from - page);
        case Qt::Key_PageDown:
            return SelectBar(selected_ < 0 ? last : from + page);
        case Qt::Key_Home:
            return SelectBar(0);
        case Qt::Key_End:
            return SelectBar(last);
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    const int bar = BarAt(event->position().toPoint());
    // A click beside the bars leaves the choice as it was.
    if (bar >= 0) SelectBar(bar);
    QAbstractScrollArea::mousePressEvent(event);
}

bool ChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int bar = BarAt(help->pos());
        if (bar < 0) {
            QToolTip::hideText();
        } else {
            // Escaped and kept on its lines: the tooltip shows the figures as they are.
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>") +
                                   Figures(bar).toHtmlEscaped() + QStringLiteral("</p>"),
                               viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
