// SPDX-License-Identifier: GPL-3.0-or-later
// The music player with the fake platform: the file opened at start, another chosen from
// the menu, the two buttons, and pausing from the break.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/widgets/media_player_buttons.h"
#include "gui_test.h"

namespace {

// Expected both when hudba.wav opened normally and when there is no usable file at all: silence is
// not reported as a problem.
const QString kStartText = QStringLiteral("- - - přestávka - - -");
// Despite its wording, expected for a file that exists but cannot be opened. A file that is really
// absent leaves kStartText in place.
const QString kNotFound = QStringLiteral("hudba.wav nebyl nalezen.");
const QString kOpenFailed = QStringLiteral("Chyba při otevírání hudebního souboru!");

using State = MusicPlayer::State;

// Which buttons can be pressed, as "play", "pause", "play pause" or "".
QString Pressable(const TForm1& form) {
    // Play is looked at first, so two enabled buttons read "play pause" and never the other way
    // round. With neither enabled, joining the empty list gives an empty string.
    QStringList on;
    if (MediaPlayer1(form)->PlayButton->isEnabled()) on << QStringLiteral("play");
    if (MediaPlayer1(form)->PauseButton->isEnabled()) on << QStringLiteral("pause");
    return on.join(QLatin1Char(' '));
}

}  // namespace

// Each test sets up files and the fake player's refusals before Start(), because the start-up
// itself looks for the music. Answers and expected messages are likewise queued before the action
// that uses them. The checks then compare the player's recorded calls, its state and the enabled
// buttons.
class MusicTest : public GuiTest {
    Q_OBJECT
private slots:
    // The buttons show icons only: a screen reader needs their names.
    void buttonsHaveNamesForScreenReaders() {
        FormFixture f;
        TForm1& form = f.Start();
        for (auto [button, name] : {std::pair{MediaPlayer1(form)->PlayButton, "Přehrát"},
                                    std::pair{MediaPlayer1(form)->PauseButton, "Pozastavit"}}) {
            QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(button);
            // A failing QVERIFY returns from the test, so a null interface is not dereferenced
            // below.
            QVERIFY(a11y);
            QCOMPARE(a11y->text(QAccessible::Name), QString::fromUtf8(name));
        }
    }

    // The streamed values must follow the order and types of the columns. The state travels as an
    // int and is compared as one, and plain literals are stored as QString.
    void musicAtStart_data() {
        QTest::addColumn<QString>("hudba");  // "missing", "good", "unopenable" or "directory"
        QTest::addColumn<bool>("openTried");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pressable");
        QTest::newRow("missing: silence")
            << "missing" << false << int(State::NoFile) << kStartText << "";
        // The name alone is not enough: a directory called hudba.wav must not even lead to an
        // attempt to open it.
        QTest::newRow("a directory is no file")
            << "directory" << false << int(State::NoFile) << kStartText << "";
        QTest::newRow("good: opened, not played")
            << "good" << true << int(State::Stopped) << kStartText << "play";
        // The only row where an open is tried and the player still ends with no file. This is what
        // changes the status line.
        QTest::newRow("unopenable: status line says so")
            << "unopenable" << true << int(State::NoFile) << kNotFound << "";
    }
    void musicAtStart() {
        QFETCH(QString, hudba);
        QFETCH(bool, openTried);
        QFETCH(int, state);
        QFETCH(QString, status);
        QFETCH(QString, pressable);
        FormFixture f;
        // dataDir() ends with a slash, so the file name is simply appended.
        const QString path = f.dataDir() + QStringLiteral("hudba.wav");
        if (hudba == QLatin1String("good")) f.WriteData(QStringLiteral("hudba.wav"), "RIFF");
        if (hudba == QLatin1String("unopenable")) {
            f.WriteData(QStringLiteral("hudba.wav"), "not a sound");
            f.platform.music.unopenable << path;
        }
        if (hudba == QLatin1String("directory")) QVERIFY(QDir(f.dataDir()).mkdir("hudba.wav"));
        TForm1& form = f.Start();

        QVERIFY(form.StartupCompleted());
        // The whole list is compared, so a second open or an unasked play would fail here, as
        // would any call at all when there is no file.
        QCOMPARE(f.platform.music.calls,
                 openTried ? QStringList{QStringLiteral("open ") + path} : QStringList{});
        QCOMPARE(int(f.platform.music.state()), state);
        QCOMPARE(LStatus(form)->text(), status);
        QCOMPARE(Pressable(form), pressable);
        // Music trouble at start belongs in the status line only, so even the unopenable row
        // expects no box and no error.
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(f.platform.errors.isEmpty());
    }

    void statusTextOfUnopenableMusicLastsUntilTheFirstNotice() {
        FormFixture f({{"hudba.wav", "not a sound"}});
        f.platform.music.unopenable << f.dataDir() + QStringLiteral("hudba.wav");
        TForm1& form = f.Start();
        // After nine ticks the text still stands and the tenth replaces it. The last check asks
        // only for a different text, so it does not depend on what the notice says.
        f.Ticks(9);
        QCOMPARE(LStatus(form)->text(), kNotFound);
        f.Ticks(1);
        QVERIFY(LStatus(form)->text() != kNotFound);
    }

    // The player may load the music at start only on the first Play; failing then reads
    // as failing at start.
    void musicThatFailsOnTheFirstPlaySaysSo() {
        FormFixture f({{"hudba.wav", "RIFF"}});
        TForm1& form = f.Start();
        QCOMPARE(LStatus(form)->text(), QStringLiteral("- - - přestávka - - -"));
        // Signals are public functions in Qt, so the test can raise this one on the fake itself.
        // The form must react at once, as no event loop runs before the check.
        emit f.platform.music.openFailed();
        QCOMPARE(LStatus(form)->text(), QStringLiteral("hudba.wav nebyl nalezen."));
    }

    void cancelledDialogChangesNothing() {
        FormFixture f({{"hudba.wav", "RIFF"}});
        TForm1& form = f.Start();
        MediaPlayer1(form)->PlayButton->click();
        // Copied after Play, so comparing it later shows that the cancelled dialog caused no
        // further call, not even a short pause or stop.
        const QStringList calls = f.platform.music.calls;

        // An empty answer stands for a cancelled dialog. It is queued first because trigger() runs
        // the menu action before it returns.
        f.platform.music_answers << QString();
        Playsound1(form)->trigger();

        // Proves that the dialog really opened. Without this the test would also pass if the menu
        // entry did nothing.
        QCOMPARE(f.platform.music_dialogs, 1);
        QCOMPARE(f.platform.music.calls, calls);
        QCOMPARE(f.platform.music.state(), State::Playing);
        QCOMPARE(f.platform.music.fileName(), f.dataDir() + QStringLiteral("hudba.wav"));
        QCOMPARE(Pressable(form), QStringLiteral("pause"));
        QVERIFY(f.platform.messages.isEmpty());
    }

    void chosenFileIsOpenedButNotPlayed() {
        FormFixture f({{"hudba.wav", "RIFF"}, {"song.mid", "MThd"}});
        TForm1& form = f.Start();
        MediaPlayer1(form)->PlayButton->click();  // the start-up music is playing
        const QString song = f.dataDir() + QStringLiteral("song.mid");

        f.platform.music_answers << song;
        Playsound1(form)->trigger();

        // Only the last call matters here: the start-up open and the Play press were recorded
        // before it.
        QCOMPARE(f.platform.music.calls.last(), QStringLiteral("open ") + song);
        QCOMPARE(f.platform.music.fileName(), song);
        QCOMPARE(f.platform.music.state(), State::Stopped);
        // A fresh file offers Play alone, even though Play was pressed for the one before.
        QCOMPARE(Pressable(form), QStringLiteral("play"));
        QVERIFY(f.platform.messages.isEmpty());
    }

    // A bad file chosen from the menu leaves no music open and says so in a box, also when
    // the start-up stopped before its music step (the data folder is gone).
    void badChosenFileLeavesNoFileOpen_data() {
        AddRows<bool>("startupFailed",
                      {{"after a playing file", false}, {"after a failed start-up", true}});
    }
    void badChosenFileLeavesNoFileOpen() {
        QFETCH(bool, startupFailed);
        FormFixture f({{"hudba.wav", "RIFF"}, {"broken.wav", "junk"}});
        if (startupFailed) {
            f.WriteSettings();
            QFile ini(f.settingsPath());
            // WriteOnly truncates the file, so the settings then hold nothing but the section
            // written below.
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // With a data folder /tmp/x/ the entry becomes cesta=/tmp/x/missing/, a folder nobody
            // created.
            ini.write("[Systemove]\r\ncesta=" + f.dataDir().toUtf8() + "missing/\r\n");
            // Closing flushes the text to disk before Start() reads it.
            ini.close();
            f.platform.ExpectError(QStringLiteral(".*No such file or directory"));
        }
        TForm1& form = f.Start();
        QCOMPARE(form.StartupCompleted(), !startupFailed);
        if (!startupFailed) {
            MediaPlayer1(form)->PlayButton->click();
            QCOMPARE(f.platform.music.state(), State::Playing);
        }
        // The path uses the fixture's real folder, so the chosen file exists even when the
        // settings point to a missing one.
        const QString broken = f.dataDir() + QStringLiteral("broken.wav");
        f.platform.music.unopenable << broken;

        f.platform.music_answers << broken;
        f.platform.ExpectMessage(kOpenFailed);
        Playsound1(form)->trigger();

        QCOMPARE(f.platform.messages, QStringList{kOpenFailed});
        // The music that was playing is given up as well: the player does not fall back to
        // hudba.wav after the failure.
        QCOMPARE(f.platform.music.state(), State::NoFile);
        QCOMPARE(f.platform.music.fileName(), QString());
        QCOMPARE(Pressable(form), QString());
        // The single error comes from the failed start. The bad music file itself adds a message,
        // not an error.
        QCOMPARE(f.platform.errors.size(), startupFailed ? 1 : 0);
    }

    void playAlwaysStartsFromTheBeginning() {
        FormFixture f({{"hudba.wav", "RIFF"}});
        TForm1& form = f.Start();
        FakeMusicPlayer& music = f.platform.music;
        QToolButton* play = MediaPlayer1(form)->PlayButton;
        QToolButton* pause = MediaPlayer1(form)->PauseButton;
        QCOMPARE(Pressable(form), QStringLiteral("play"));
        // Drops the open recorded at start, so the next comparison sees only what the button
        // caused.
        music.calls.clear();

        play->click();
        QCOMPARE(music.calls, (QStringList{"seek", "play"}));  // the seek comes first
        QCOMPARE(music.state(), State::Playing);
        QCOMPARE(Pressable(form), QStringLiteral("pause"));

        // A nonzero position tells resuming from rewinding: 42 must survive pause and resume, and
        // Play must bring it back to 0.
        music.position = 42;
        pause->click();
        QCOMPARE(music.state(), State::Paused);
        QCOMPARE(Pressable(form), QStringLiteral("play pause"));
        pause->click();  // Pause pressed again resumes where the music stopped
        QCOMPARE(music.state(), State::Playing);
        QCOMPARE(music.position, 42);
        // Leaves the music paused at 42, the state in which a Play without the seek would carry on
        // from the middle.
        pause->click();

        music.calls.clear();
        play->click();
        QCOMPARE(music.calls, (QStringList{"seek", "play"}));
        QCOMPARE(music.position, 0);
        QCOMPARE(music.state(), State::Playing);
    }

    void pauseMusicOnlyPauses() {
        FormFixture f({{"hudba.wav", "RIFF"}});
        TForm1& form = f.Start();
        MediaPlayer1(form)->PlayButton->click();

        // Unlike the Pause button, which toggles, this call may be repeated without starting the
        // music again.
        form.PauseMusic();
        QCOMPARE(f.platform.music.state(), State::Paused);
        QCOMPARE(Pressable(form), QStringLiteral("play pause"));
        form.PauseMusic();  // never a resume
        QCOMPARE(f.platform.music.state(), State::Paused);
        // The state alone would miss a resume that was followed at once by another pause, so the
        // recorded calls are searched too.
        QVERIFY(!f.platform.music.calls.contains(QStringLiteral("resume")));
    }

    void pauseMusicWithNoFileIsQuiet() {
        FormFixture f;
        TForm1& form = f.Start();
        form.PauseMusic();
        // The request still reaches the player, which has to accept it without a file. No open
        // comes before it because there was nothing to open.
        QCOMPARE(f.platform.music.calls, QStringList{QStringLiteral("pause")});
        QCOMPARE(f.platform.music.state(), State::NoFile);
        QCOMPARE(Pressable(form), QString());
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(f.platform.errors.isEmpty());
    }
};

// Supplies main(). The moc file is included below because a class with Q_OBJECT is defined in this
// source file rather than in a header.
QTEST_MAIN(MusicTest)
#include "tst_music.moc"
