// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The covers of the other screens while the break is stretched over its window's own: plain
// windows of the program, one a screen, with the big clock and the break line, following
// screens that come, go or change while the break lasts.
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "gui/window_layer.h"

class Platform;
class QTextEdit;
class QTimer;

// One screen's cover: frameless, filling its screen, never taking the focus for long (it
// hands it back to the break window), nothing in it to type into.
class BreakCover : public QWidget {
    Q_OBJECT
public:
    BreakCover(QScreen* screen, QWidget* break_window);
    QScreen* CoveredScreen() const { return screen_; }
    // Pinned to its screen, over the whole of it.
    void Fit();
    QLabel* Clock() const { return clock_; }
    QLabel* BreakLine() const { return line_; }

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QScreen> screen_;
    QPointer<QWidget> break_window_;
    QLabel* clock_ = nullptr;
    QLabel* line_ = nullptr;
};

class ScreenCovers : public QObject {
    Q_OBJECT
public:
    // What the covers show is read from the break window: the background of `face`, the
    // text, font and colour of `clock` and the text and font of `line`. The platform puts
    // each cover over exactly its screen's pixels.
    ScreenCovers(QWidget* break_window, QWidget* face, QLabel* clock, QTextEdit* line,
                 Platform& platform);
    ~ScreenCovers() override;

    // Covers every other screen from now on, until Stop.
    void Start();
    void Stop();
    bool Running() const { return running_; }
    // The covers show what the break window shows now.
    void Follow();
    // The covers match the screens as they are now; screen changes come here once the
    // desktop has settled the new layout.
    void Update();
    QList<BreakCover*> Covers() const;

    // How long a change of the screens may take before the covers follow it.
    static constexpr int kSettleMs = 300;

private:
    void ScreenRemoved(QScreen* screen);
    void Dress(BreakCover* cover) const;
    void Refresh(BreakCover* cover) const;

    QWidget* break_window_;
    QWidget* face_;
    QLabel* clock_;
    QTextEdit* line_;
    Platform& platform_;
    QTimer* settle_;
    QList<QPointer<BreakCover>> covers_;
    bool running_ = false;
};
