// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main_window/screen_covers.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "core/break/screen_cover.h"
#include "gui/widgets/colours.h"
#include "platform/platform.h"

// Covers the screens picked by odp::ScreensToCover with frameless windows that repeat the break
// window's clock and line of text. ScreenCovers makes, places and deletes the BreakCover windows
// between Start and Stop. Screen changes restart one settle timer, whose timeout runs Update;
// Update compares the wanted screens with the existing covers, drops and adds covers, then fits
// them all. Follow copies later changes of text and clock colour to the covers.
BreakCover::BreakCover(QScreen* screen, QWidget* break_window)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      screen_(screen),
      break_window_(break_window) {
    setObjectName(QStringLiteral("BreakCover"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Přestávka"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    clock_ = new QLabel(this);
    line_ = new QLabel(this);
    for (QLabel* label : {clock_, line_}) {
        label->setAlignment(Qt::AlignCenter);
        // Copied text is shown literally, even if it looks like markup.
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    line_->setWordWrap(true);
    column->addStretch(1);
    Fit();
}

// Values already right are not set again, so a change of screen or geometry caused by fitting does
// not keep setting off further rounds through the settle timer.
void BreakCover::Fit() {
    if (!screen_) return;
    if (screen() != screen_) setScreen(screen_);
    if (geometry() != screen_->geometry()) setGeometry(screen_->geometry());
}

bool BreakCover::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A click on a cover is no departure, and the keys stay with the break window.
    if (event->type() == QEvent::WindowActivate && break_window_ &&
        QApplication::activeWindow() == this) {
        break_window_->activateWindow();
    }
    return handled;
}

// Being a child of the break window, the object goes with it. The timer is single-shot and each
// new signal restarts it, so a burst of screen changes ends in one Update, kSettleMs after the
// last.
ScreenCovers::ScreenCovers(QWidget* break_window, QWidget* face, QLabel* clock, QTextEdit* line,
                           Platform& platform)
    : QObject(break_window),
      break_window_(break_window),
      face_(face),
      clock_(clock),
      line_(line),
      platform_(platform),
      settle_(new QTimer(this)) {
    settle_->setObjectName(QStringLiteral("screenSettle"));
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &ScreenCovers::Update);
}

// The covers have no parent widget, so Stop has to delete them.
ScreenCovers::~ScreenCovers() { Stop(); }

void ScreenCovers::Start() {
    // A second Start would double the connections.
    if (running_) return;
    running_ = true;
    connect(qApp, &QGuiApplication::screenAdded, settle_, qOverload<>(&QTimer::start));
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenCovers::ScreenRemoved);
    connect(qApp, &QGuiApplication::primaryScreenChanged, settle_, qOverload<>(&QTimer::start));
    Update();
}

void ScreenCovers::Stop() {
    if (!running_) return;
    running_ = false;
    settle_->stop();
    disconnect(qApp, nullptr, this, nullptr);
    // Two of the connections have the timer as receiver, so disconnecting this object alone would
    // leave them.
    disconnect(qApp, nullptr, settle_, nullptr);
    for (const QPointer<BreakCover>& cover : std::as_const(covers_)) delete cover.data();
    covers_.clear();
}

QList<BreakCover*> ScreenCovers::Covers() const {
    QList<BreakCover*> covers;
    for (const QPointer<BreakCover>& cover : covers_) {
        if (cover) covers << cover.data();
    }
    return covers;
}

// A removed screen's cover goes at once: left alone, it would be moved over a screen that
// stays, the break window's own perhaps.
void ScreenCovers::ScreenRemoved(QScreen* screen) {
    // Deleting a cover only nulls its QPointer; the list keeps its length until removeAll, so the
    // loop stays valid.
    for (const QPointer<BreakCover>& cover : std::as_const(covers_)) {
        if (cover && cover->CoveredScreen() == screen) delete cover.data();
    }
    covers_.removeAll(nullptr);
    settle_->start();
}

void ScreenCovers::Update() {
    // Stop leaves the connections to the screens in place; a timeout they cause later ends here.
    if (!running_) return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<odp::ScreenArea> areas;
    std::optional<std::size_t> own;
    for (QScreen* screen : screens) {
        const QRect g = screen->geometry();
        // The size before the push is this screen's index: with the break window on the second of
        // two screens, own is 1. It stays empty if that screen is not listed.
        if (screen == break_window_->screen()) own = areas.size();
        areas.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    QList<QScreen*> wanted;
    for (std::size_t index : odp::ScreensToCover(areas, own, true)) {
        wanted << screens[static_cast<qsizetype>(index)];
    }
    // The loops below dereference the entries unchecked, so nulls go first, and again after the
    // deletions.
    covers_.removeAll(nullptr);
    for (const QPointer<BreakCover>& cover : std::as_const(covers_)) {
        if (!wanted.contains(cover->CoveredScreen())) delete cover.data();
    }
    covers_.removeAll(nullptr);
    for (QScreen* screen : std::as_const(wanted)) {
        // A changed resolution or scale, or a compositor that moved the window, is met by
        // fitting the cover again.
        connect(screen, &QScreen::geometryChanged, settle_, qOverload<>(&QTimer::start),
                Qt::UniqueConnection);
        connect(screen, &QScreen::logicalDotsPerInchChanged, settle_, qOverload<>(&QTimer::start),
                Qt::UniqueConnection);
        // Screens already covered keep their cover; a new one is made only where none exists.
        const auto has_cover = std::any_of(covers_.cbegin(), covers_.cend(), [screen](auto& c) {
            return c->CoveredScreen() == screen;
        });
        if (has_cover) continue;
        auto* cover = new BreakCover(screen, break_window_);
        Dress(cover);
        covers_ << cover;
        cover->show();
        cover->raise();
        // The native window handle is there only once the cover has been shown.
        if (QWindow* handle = cover->windowHandle()) {
            connect(handle, &QWindow::screenChanged, settle_, qOverload<>(&QTimer::start));
        }
    }
    for (BreakCover* cover : Covers()) {
        cover->Fit();
        platform_.AlignWithScreen(cover, cover->CoveredScreen());
    }
}

// Background and fonts are taken once, when the cover is made; Follow renews only what Refresh
// copies.
void ScreenCovers::Dress(BreakCover* cover) const {
    QPalette palette = cover->palette();
    palette.setColor(QPalette::Window, face_->palette().color(QPalette::Window));
    cover->setPalette(palette);
    cover->Clock()->setFont(clock_->font());
    cover->BreakLine()->setFont(line_->font());
    Refresh(cover);
}

// Each value is compared first, so an unchanged one causes no new layout or repaint.
void ScreenCovers::Refresh(BreakCover* cover) const {
    if (cover->Clock()->text() != clock_->text()) cover->Clock()->setText(clock_->text());
    const odp::Rgb colour = TextColour(clock_);
    if (TextColour(cover->Clock()) != colour) SetTextColour(cover->Clock(), colour);
    const QString line = line_->toPlainText();
    if (cover->BreakLine()->text() != line) cover->BreakLine()->setText(line);
}

void ScreenCovers::Follow() {
    for (BreakCover* cover : Covers()) Refresh(cover);
}
