#pragma once
// The music player's two buttons, Play and Pause, enabled as the player allows.
#include <QWidget>

class MusicPlayer;
class QToolButton;

class MediaPlayerButtons : public QWidget {
    Q_OBJECT
public:
    enum Button { Play = 0, Pause = 1 };

    MediaPlayerButtons(MusicPlayer& player, QWidget* parent = nullptr);

    QToolButton* PlayButton = nullptr;
    QToolButton* PauseButton = nullptr;

    // Refreshes which buttons can be pressed.
    void UpdateButtons();
    // Carries out a button's own action, as pressing it does after the click handler.
    void DoDefaultAction(Button button);

signals:
    void clicked(int button);

private:
    MusicPlayer& player_;
    bool play_pressed_ = false;
};
