// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music player's two buttons, Play and Pause, enabled as the player allows: nothing
// without a file; Play while the music is not playing; Pause once Play has been pressed.
#include <QWidget>

#include "gui/window_layer.h"

class MusicPlayer;
class QToolButton;

class MediaPlayerButtons : public QWidget {
    Q_OBJECT
public:
    enum Button { Play = 0, Pause = 1 };

    MediaPlayerButtons(MusicPlayer& player, QWidget* parent = nullptr);

    QToolButton* PlayButton = nullptr;
    QToolButton* PauseButton = nullptr;

    // Opens a file in the player (closing the one before).
    void Open(const QString& path);
    bool OpenForLater(const QString& path);
    // Refreshes which buttons can be pressed.
    void UpdateButtons();
    // Carries out a button's own action, as pressing it does after the click handler.
    void DoDefaultAction(Button button);

signals:
    // A button was pressed; its own action follows once the handlers have returned.
    void clicked(int button);

private:
    void Press(Button button);

    MusicPlayer& player_;
    bool play_pressed_ = false;
};
