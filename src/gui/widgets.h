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

// A progress bar whose maximum and position behave as the break needs: the position never
// passes the maximum, a lower maximum pulls the position down with it, and a maximum of 0
// shows an empty, still bar (a plain QProgressBar would turn busy).
class ProgressBarEx : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBarEx(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetMax(int32_t max);
    int32_t Max() const { return max_; }
    void SetPosition(int32_t position);
    int32_t Position() const { return position_; }
    void SetBarColour(odp::Rgb colour);
    odp::Rgb BarColour() const { return bar_colour_; }

    // While one exists, a new position is shown only when it ends. QProgressBar paints and
    // flushes the window at once whenever its bar grows; held to the end of a tick, the
    // growth shares one repaint of the window with the tick's other changes.
    class HeldDisplay {
    public:
        explicit HeldDisplay(ProgressBarEx& bar) : bar_(bar) { ++bar_.held_; }
        ~HeldDisplay() {
            if (--bar_.held_ == 0) bar_.Show();
        }
        HeldDisplay(const HeldDisplay&) = delete;
        HeldDisplay& operator=(const HeldDisplay&) = delete;

    private:
        ProgressBarEx& bar_;
    };

private:
    void Show();

    int32_t max_ = 100;
    int32_t position_ = 0;
    int held_ = 0;
    odp::Rgb bar_colour_{0, 0, 128};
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
