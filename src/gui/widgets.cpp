// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets.h"

#include <QTextOption>
#include <algorithm>

#include "gui/accessibility.h"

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
    InstallAccessibleBars();
    SetBarColour(bar_colour_);
    ShowValues(0, 0);
}

// QProgressBar paints and flushes the window at once whenever its bar grows: a handler
// shows the bar last, so that the growth shares one repaint with the handler's other changes.
void ProgressBarEx::ShowValues(int32_t position, int32_t max) {
    const int shown_max = max > 0 ? max : 1;
    const int shown = max > 0 ? std::clamp(position, 0, max) : 0;
    if (maximum() != shown_max || minimum() != 0) setRange(0, shown_max);
    if (value() != shown) setValue(shown);
}

void ProgressBarEx::SetValueText(const QString& text) {
    if (text == value_text_) return;
    value_text_ = text;
    AnnounceValueText(this, text);
    if (accessibleDescription().isEmpty() && toolTip().isEmpty()) AnnounceDescriptionChanged(this);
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
