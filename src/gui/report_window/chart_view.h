// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of the report window, painted by itself: the bars of the chosen period with the
// hour axis, and the legend with each code's share. The newest bars are in sight at first;
// the scroll bar reaches the older ones. Left and Right choose a bar (Home and End the
// first and the last), the pointer shows a bar's figures in a tooltip.
#include <QAbstractScrollArea>

#include "core/diary/chart.h"
#include "gui/report_window/chart_layout.h"
#include "gui/window_layer.h"

class ChartView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    void SetModel(odp::ChartModel model);
    const odp::ChartModel& Model() const { return model_; }
    // What is drawn in the viewport as it is now.
    ChartLayout Layout() const;

    // The chosen bar, -1 before any; choosing one brings it into sight.
    int SelectedBar() const { return selected_; }
    void SelectBar(int bar);
    // The figures of a bar, as its tooltip shows them.
    QString Figures(int bar) const;
    // The bar under a point of the viewport, or -1.
    int BarAt(QPoint viewport_position) const;

    // The chart as it is in sight, drawn at a device pixel ratio of its own.
    QImage Render(QSize size, qreal device_pixel_ratio) const;

signals:
    void selectionChanged(int bar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBar();
    void Paint(QPainter& painter, QSize size, int first_bar) const;
    QString DecimalSeparator() const;

    odp::ChartModel model_;
    int selected_ = -1;
};
