// SPDX-License-Identifier: GPL-3.0-or-later
// The music player: the file opened at start, another from the menu, and Play.
#include <QFileInfo>
#include <QLabel>

#include "core/data_files.h"
#include "gui/Unit6.h"
#include "gui/media_player_buttons.h"
#include "gui/text_convert.h"
#include "platform/music_player.h"
#include "platform/platform.h"

void TForm1::OpenMusicAtStart() {
    const QString path = DataPath(state.DataDir, odp::kMusicFileName);
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return;  // no music is no news
    // The sound system is loaded on the first Play rather than here, which keeps the start
    // quick and small; a file that fails only then says so in the same words.
    const auto not_found = [this] { LStatus->setText(QStringLiteral("hudba.wav nebyl nalezen.")); };
    connect(&platform_.Music(), &MusicPlayer::loadFailed, this, not_found);
    if (!MediaPlayer1->OpenForLater(path)) not_found();
}

void TForm1::Playsound1Click() {
    const QString path = platform_.AskMusicFile(this);
    if (path.isEmpty()) return;
    // The file open before is closed first, so a failure leaves no music at all.
    if (!MediaPlayer1->Open(path)) {
        platform_.ShowMessage(this, QStringLiteral("Chyba při otevírání hudebního souboru!"));
    }
}

void TForm1::MediaPlayer1Click(int button) {
    // Play always starts from the beginning, also after Pause; the button's own action follows.
    if (button == MediaPlayerButtons::Play) platform_.Music().SeekToStart();
}
