// SPDX-License-Identifier: GPL-3.0-or-later
// The music player: the file opened at start, another from the menu, and Play.
#include <QFileInfo>
#include <QLabel>

#include "core/files/data_files.h"
#include "gui/main_window/Unit6.h"
#include "gui/widgets/media_player_buttons.h"
#include "gui/widgets/notice_label.h"
#include "gui/widgets/text_convert.h"
#include "platform/music_player.h"
#include "platform/platform.h"

void TForm1::OpenMusicAtStart() {
    const QString path = DataPath(state.DataDir, odp::kMusicFileName);
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return;  // no music is no news
    // The sound system is started on the first Play rather than here, which keeps the
    // start quick and small; a file that fails only then says so in the same words.
    if (!MediaPlayer1->OpenForLater(path)) MusicOpenFailed();
}

void TForm1::MusicOpenFailed() {
    if (music_chosen_) {
        platform_.ShowMessage(this, QStringLiteral("Chyba při otevírání hudebního souboru!"));
    } else {
        LStatus->ShowNotice(QStringLiteral("hudba.wav nebyl nalezen."));
    }
}

void TForm1::Playsound1Click() {
    const QString path = platform_.AskMusicFile(this);
    if (path.isEmpty()) return;
    // The file open before is closed first, so a failure leaves no music at all. Opening
    // goes on in the background; a failure is told by MusicOpenFailed.
    music_chosen_ = true;
    MediaPlayer1->Open(path);
}

void TForm1::MediaPlayer1Click(int button) {
    // Play always starts from the beginning, also after Pause; the button's own action follows.
    if (button == MediaPlayerButtons::Play) platform_.Music().SeekToStart();
}
