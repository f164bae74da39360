// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own warning before a scheduled break, where the desktop shows no
// notification with buttons: a small window in the corner of the screen under the pointer,
// on top, that never takes the keyboard. Whoever is typing keeps typing into their window;
// the buttons answer the pointer alone.
#include <QWidget>
#include <functional>

#include "gui/window_layer.h"
#include "platform/break_warning.h"

class QLabel;
class QPushButton;
class QTimer;

class WarningWindow : public BreakWarning {
    Q_OBJECT

public:
    // `now_ms`: a steady clock in milliseconds; tests give their own.
    explicit WarningWindow(std::function<qint64()> now_ms = {});
    ~WarningWindow() override;

    void Show(const Offer& offer) override;
    void Close() override;

    // The window itself, for tests and screen readers.
    QWidget* Window() const { return window_; }
    QLabel* Countdown = nullptr;
    QLabel* Body = nullptr;
    QPushButton* PostponeButton = nullptr;
    QPushButton* BreakNowButton = nullptr;

    // Each second: the time left as the label says it.
    void CountdownTick();

private:
    void PlaceInTheCorner();

    std::function<qint64()> now_ms_;
    QWidget* window_ = nullptr;
    QTimer* ticks_ = nullptr;
    qint64 break_at_ms_ = 0;
};
