// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/media_player_buttons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

#include "platform/music_player.h"

namespace {

// The style's standard icon, asked for the first time it is drawn or measured. Asking the
// style looks the icon up in the desktop's icon theme, which costs more than the rest of
// the window's construction; done at the first paint, the window is on the screen sooner
// and draws the very same icon.
class StandardIconWhenDrawn : public QIconEngine {
public:
    StandardIconWhenDrawn(QWidget* widget, QStyle::StandardPixmap which)
        : widget_(widget), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // The style always has one of its own, if the theme has none: never null, and the
    // layout, which asks, need not look it up.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("StandardIconWhenDrawn"); }
    QIconEngine* clone() const override { return new StandardIconWhenDrawn(*this); }

private:
    const QIcon& Icon() {
        if (!resolved_) {
            resolved_ = true;
            const QStyle* style = widget_ ? widget_->style() : QApplication::style();
            icon_ = style->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QWidget> widget_;
    QStyle::StandardPixmap which_;
    bool resolved_ = false;
    QIcon icon_;
};

}  // namespace

MediaPlayerButtons::MediaPlayerButtons(MusicPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    PlayButton = new QToolButton(this);
    PlayButton->setIcon(QIcon(new StandardIconWhenDrawn(this, QStyle::SP_MediaPlay)));
    PlayButton->setToolTip(QStringLiteral("Přehrát"));
    PauseButton = new QToolButton(this);
    PauseButton->setIcon(QIcon(new StandardIconWhenDrawn(this, QStyle::SP_MediaPause)));
    PauseButton->setToolTip(QStringLiteral("Pozastavit"));
    for (QToolButton* b : {PlayButton, PauseButton}) {
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        // Icons alone: a screen reader says the tooltip's word as the button's name.
        b->setAccessibleName(b->toolTip());
        layout->addWidget(b);
    }
    connect(PlayButton, &QToolButton::clicked, this, [this] { Press(Play); });
    connect(PauseButton, &QToolButton::clicked, this, [this] { Press(Pause); });
    connect(&player_, &MusicPlayer::stateChanged, this, &MediaPlayerButtons::UpdateButtons);
    UpdateButtons();
}

void MediaPlayerButtons::Open(const QString& path) {
    // A new file starts with Play alone, as a fresh control does.
    play_pressed_ = false;
    player_.Open(path);
    UpdateButtons();
}

bool MediaPlayerButtons::OpenForLater(const QString& path) {
    play_pressed_ = false;
    const bool opened = player_.OpenForLater(path);
    UpdateButtons();
    return opened;
}

void MediaPlayerButtons::UpdateButtons() {
    const auto state = player_.state();
    if (state == MusicPlayer::State::NoFile) play_pressed_ = false;
    PlayButton->setEnabled(state != MusicPlayer::State::NoFile &&
                           state != MusicPlayer::State::Playing);
    PauseButton->setEnabled(state != MusicPlayer::State::NoFile && play_pressed_);
}

void MediaPlayerButtons::Press(Button button) {
    emit clicked(button);
    DoDefaultAction(button);
}

void MediaPlayerButtons::DoDefaultAction(Button button) {
    if (button == Play) {
        play_pressed_ = true;
        player_.Play();
    } else if (player_.state() == MusicPlayer::State::Paused) {
        player_.Resume();
    } else {
        player_.Pause();
    }
    UpdateButtons();
}
