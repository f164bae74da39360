// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small widget adaptations shared by both windows.
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>

#include "core/settings.h"

QColor ToQColor(odp::Rgb rgb);
odp::Rgb FromQColor(const QColor& colour);

// The font (text) colour of a label or memo.
void SetTextColour(QWidget* widget, odp::Rgb colour);
odp::Rgb TextColour(const QWidget* widget);

// A progress bar that shows numbers kept elsewhere: `position` of `max`, the position held
// within 0 .. max, and a max of 0 or less as an empty, still bar (a plain QProgressBar would
// turn busy).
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

// A memo: plain text only, never rich text, optionally centred.
class Memo : public QTextEdit {
    Q_OBJECT
public:
    Memo(QWidget* parent, bool centred);
    void SetText(const QString& text);
    QString Text() const { return toPlainText(); }
    void Clear() { SetText(QString()); }
    void SetFlat(const QColor& background);  // page-coloured, read-only, without a border
};
