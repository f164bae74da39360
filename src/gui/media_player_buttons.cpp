// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/media_player_buttons.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "platform/music_player.h"

// The player is held by reference, so it has to outlive this widget.
MediaPlayerButtons::MediaPlayerButtons(MusicPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    PlayButton = new QToolButton(this);
    PlayButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    PlayButton->setToolTip(QStringLiteral("Přehrát"));
    PauseButton = new QToolButton(this);
    PauseButton->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    PauseButton->setToolTip(QStringLiteral("Pozastavit"));
    for (QToolButton* b : {PlayButton, PauseButton}) {
        b->setAutoRaise(false);
        // A click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(PlayButton, &QToolButton::clicked, this, [this] { Press(Play); });
    connect(PauseButton, &QToolButton::clicked, this, [this] { Press(Pause); });
    // The player can also change state without a press here, for which this connection refreshes
    // the buttons.
    connect(&player_, &MusicPlayer::stateChanged, this, &MediaPlayerButtons::UpdateButtons);
    UpdateButtons();
}

void MediaPlayerButtons::Open(const QString& path) {
    // A new file starts with Play alone, as a fresh control does.
    play_pressed_ = false;
    player_.Open(path);
    // Called directly because play_pressed_ has changed even if the player reports no change of
    // state.
    UpdateButtons();
}

bool MediaPlayerButtons::OpenForLater(const QString& path) {
    play_pressed_ = false;
    // The result is kept until the buttons are refreshed, so they are brought up to date on
    // failure too.
    const bool opened = player_.OpenForLater(path);
    UpdateButtons();
    return opened;
}

void MediaPlayerButtons::UpdateButtons() {
    const auto state = player_.state();
    if (state == MusicPlayer::State::NoFile) play_pressed_ = false;
    // After a file is opened and the player is stopped, Play is enabled and Pause is not; while
    // playing it is the reverse; when paused after a press of Play both are enabled.
    PlayButton->setEnabled(state != MusicPlayer::State::NoFile &&
                           state != MusicPlayer::State::Playing);
    PauseButton->setEnabled(state != MusicPlayer::State::NoFile && play_pressed_);
}

void MediaPlayerButtons::Press(Button button) {
    // Directly connected handlers run before the action and so still see the player's state from
    // before the press.
    emit clicked(button);
    DoDefaultAction(button);
}

void MediaPlayerButtons::DoDefaultAction(Button button) {
    if (button == Play) {
        // Set before Play(), so that a stateChanged sent from within it already finds Pause
        // allowed.
        play_pressed_ = true;
        player_.Play();
    } else if (player_.state() == MusicPlayer::State::Paused) {
        // Pause works as a toggle: a second press, with the player paused, resumes.
        player_.Resume();
    } else {
        player_.Pause();
    }
    UpdateButtons();
}
