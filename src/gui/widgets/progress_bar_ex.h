// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A progress bar that shows numbers kept elsewhere: `position` of `max`, the position held
// within 0 .. max, and a max of 0 or less as an empty, still bar (a plain QProgressBar would
// turn busy). Its accessible side is its own (progress_bar_ex.cpp).
#include <QProgressBar>
#include <QString>
#include <cstdint>

#include "core/files/settings.h"
#include "gui/window_layer.h"

class ProgressBarEx : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBarEx(Qt::Orientation orientation, QWidget* parent = nullptr);

    void ShowValues(int32_t position, int32_t max);
    void SetBarColour(odp::Rgb colour);
    odp::Rgb BarColour() const { return bar_colour_; }
    // What a screen reader hears in place of the number; a change is announced.
    void SetValueText(const QString& text);
    const QString& ValueText() const { return value_text_; }

private:
    odp::Rgb bar_colour_{0, 0, 128};
    QString value_text_;
};
