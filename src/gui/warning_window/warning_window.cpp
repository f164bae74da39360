// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/warning_window/warning_window.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/schedule/break_warning_texts.h"
#include "gui/widgets/reader_names.h"

namespace {

// Shows the break warning as a small frameless window and reports the two buttons through the
// signals PostponeChosen and BreakNowChosen. Show turns the offer into a deadline on the injected
// clock, fills the labels and starts a one-second timer; each tick works out the time left from
// that deadline again. A second Show while the window is visible renews the texts and the deadline
// without moving it. Close stops the timer and hides the window, which is kept for the next Show.
constexpr int kCornerMargin = 16;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Milliseconds since this call, so only differences between readings mean anything. The timer is
// shared because std::function copies its callable: every copy must count from the same start.
std::function<qint64()> SteadyClock() {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}

}  // namespace

WarningWindow::WarningWindow(std::function<qint64()> now_ms)
    : now_ms_(now_ms ? std::move(now_ms) : SteadyClock()) {
    // A tool window of no frame that the window manager neither activates on showing nor
    // gives the keyboard when it is clicked.
    window_ = new QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::WindowDoesNotAcceptFocus);
    auto* frame = static_cast<QFrame*>(window_);
    frame->setFrameShape(QFrame::Box);
    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setWindowTitle(QStringLiteral("Odpočník:o)"));
    auto* layout = new QVBoxLayout(frame);
    Countdown = new QLabel(frame);
    Countdown->setTextFormat(Qt::PlainText);
    QFont big = Countdown->font();
    big.setBold(true);
    Countdown->setFont(big);
    // Room for the longest count, so that the window keeps its size as the seconds go.
    Countdown->setMinimumWidth(
        QFontMetrics(big).horizontalAdvance(Utf8(odp::WarningSummary(9 * 60 + 58))));
    Body = new QLabel(frame);
    Body->setTextFormat(Qt::PlainText);
    layout->addWidget(Countdown);
    layout->addWidget(Body);
    auto* buttons = new QHBoxLayout;
    PostponeButton = new QPushButton(frame);
    BreakNowButton = new QPushButton(QString::fromUtf8(odp::kBreakNowText), frame);
    for (QPushButton* button : {PostponeButton, BreakNowButton}) {
        // Neither a click nor Tab may move the focus to a button.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(PostponeButton, &QPushButton::clicked, this, &BreakWarning::PostponeChosen);
    connect(BreakNowButton, &QPushButton::clicked, this, &BreakWarning::BreakNowChosen);
    NameForReader(frame, QStringLiteral("Upozornění na přestávku"));
    NameForReader(PostponeButton, PostponeButton->text());
    ticks_ = new QTimer(this);
    ticks_->setInterval(1000);
    connect(ticks_, &QTimer::timeout, this, &WarningWindow::CountdownTick);
}

// The frame has no parent, so nothing else deletes it; its labels and buttons go with it. The
// timer is a child of this object.
WarningWindow::~WarningWindow() { delete window_; }

void WarningWindow::Show(const Offer& offer) {
    // Keeping the moment of the break instead of a running count means a late or skipped tick adds
    // no error. The seconds are widened first, so the product is computed in 64 bits.
    break_at_ms_ = now_ms_() + qint64{offer.seconds_left} * 1000;
    PostponeButton->setText(Utf8(odp::PostponeText(offer.postpone_minutes)));
    PostponeButton->setVisible(offer.postpones_left > 0);
    // The reader's name was given as a text, so it is set again whenever the button's text
    // changes.
    NameForReader(PostponeButton, PostponeButton->text());
    Body->setText(Utf8(odp::WarningBody(offer.postpone_minutes, offer.postpones_left)));
    // Fills the countdown before the window is measured and shown, without waiting a second for
    // the first tick.
    CountdownTick();
    if (!window_->isVisible()) {
        window_->adjustSize();
        PlaceInTheCorner();
        window_->show();
        ticks_->start();
    }
    // Windows raised since may have covered it.
    window_->raise();
}

void WarningWindow::Close() {
    ticks_->stop();
    window_->hide();
}

void WarningWindow::CountdownTick() {
    // Held at zero once the deadline has passed; the timer runs on until Close. With 1 ms left the
    // sum below gives 1000 / 1000 = 1, with 1001 ms it gives 2, and only 0 ms gives 0.
    const qint64 left_ms = std::max<qint64>(0, break_at_ms_ - now_ms_());
    // Rounded up: "za 1 sekundu" until the very moment.
    Countdown->setText(Utf8(odp::WarningSummary(static_cast<int>((left_ms + 999) / 1000))));
}

void WarningWindow::PlaceInTheCorner() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // The pointer may be on no screen; with no primary screen either, the window stays where it
    // is.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The larger of hint and actual size, so the window does not reach past the edge. With
    // area.right() at 1919 and a width of 300, x is 1919 - 300 - 16 = 1603.
    const QSize size = window_->sizeHint().expandedTo(window_->size());
    window_->move(area.right() - size.width() - kCornerMargin,
                  area.bottom() - size.height() - kCornerMargin);
}
