#include "gui/media_player_buttons.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "platform/music_player.h"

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
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(PlayButton, &QToolButton::clicked, this, [this] { emit clicked(Play); });
    connect(PauseButton, &QToolButton::clicked, this, [this] { emit clicked(Pause); });
    connect(&player_, &MusicPlayer::stateChanged, this, &MediaPlayerButtons::UpdateButtons);
    UpdateButtons();
}

void MediaPlayerButtons::UpdateButtons() {
    const auto state = player_.state();
    if (state == MusicPlayer::State::NoFile) play_pressed_ = false;
    PlayButton->setEnabled(state != MusicPlayer::State::NoFile &&
                           state != MusicPlayer::State::Playing);
    PauseButton->setEnabled(state != MusicPlayer::State::NoFile && play_pressed_);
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
