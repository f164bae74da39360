// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets.h"

#include <QTextOption>

QColor ToQColor(odp::Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

odp::Rgb FromQColor(const QColor& c) {
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

void SetTextColour(QWidget* widget, odp::Rgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    palette.setColor(QPalette::Text, ToQColor(colour));
    widget->setPalette(palette);
}

odp::Rgb TextColour(const QWidget* widget) {
    return FromQColor(widget->palette().color(QPalette::WindowText));
}

ProgressBarEx::ProgressBarEx(Qt::Orientation orientation, QWidget* parent) : QProgressBar(parent) {
    setOrientation(orientation);
    setTextVisible(false);
    SetBarColour(bar_colour_);
    Show();
}

void ProgressBarEx::SetMax(int32_t max) {
    max_ = max < 0 ? 0 : max;
    if (position_ > max_) position_ = max_;
    Show();
}

void ProgressBarEx::SetPosition(int32_t position) {
    position_ = position < 0 ? 0 : (position > max_ ? max_ : position);
    Show();
}

void ProgressBarEx::Show() {
    if (held_ > 0) return;
    const int shown_max = max_ > 0 ? max_ : 1;
    if (maximum() != shown_max || minimum() != 0) setRange(0, shown_max);
    if (value() != position_) setValue(position_);
}

void ProgressBarEx::SetBarColour(odp::Rgb colour) {
    bar_colour_ = colour;
    // The Fusion style draws the bar in the highlight colour; a style sheet would do the
    // same at several times the painting cost every second.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, ToQColor(colour));
    setPalette(p);
}

Memo::Memo(QWidget* parent, bool centred) : QTextEdit(parent) {
    setAcceptRichText(false);
    if (centred) {
        QTextOption option = document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        document()->setDefaultTextOption(option);
    }
}

void Memo::SetText(const QString& text) { setPlainText(text); }

void Memo::SetFlat(const QColor& background) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    setPalette(p);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
