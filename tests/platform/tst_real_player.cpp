// SPDX-License-Identifier: GPL-3.0-or-later
// The real music player and end sound, through the sound helper process, against the
// sample files in data/: once with a private PulseAudio server whose only sink is a null
// sink (silent), and once, in a child process, with no sound server and no sound card at
// all. Then what the window does when the helper stops answering or dies.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <csignal>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/widgets/media_player_buttons.h"
#include "gui_test.h"
#include "null_sink_server.h"
#include "platform/qt/qt_music_player.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/sound_helper_process.h"

namespace {

using State = MusicPlayer::State;

constexpr char kChildVariable[] = "ODP_REAL_PLAYER_WITHOUT_SOUND_SERVER";
const QString kHelper = QStringLiteral(ODP_SOUND_HELPER_FILE);
// Generous: pipelines start slowly on a loaded machine under the sanitizers.
constexpr int kPatienceMs = 20000;

QString SampleFile(const char* name) {
    return qEnvironmentVariable("ODP_SOURCE_DIR") + QStringLiteral("/data/") +
           QString::fromLatin1(name);
}

// Four quarter notes, the smallest MIDI file worth the name.
QByteArray TinyMidi() {
    QByteArray track;
    for (const int pitch : {60, 64, 67, 72}) {
        const char note = static_cast<char>(pitch);
        track += QByteArray("\x00\x90", 2) + note + char(90);
        track += QByteArray("\x81\x70\x80", 3) + note + char(0);
    }
    track += QByteArray("\x00\xff\x2f\x00", 4);
    QByteArray midi("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14);
    midi += "MTrk";
    const auto size = static_cast<uint32_t>(track.size());
    for (int shift : {24, 16, 8, 0}) midi += char((size >> shift) & 0xff);
    return midi + track;
}

bool MidiDecoderInstalled() {
    for (const QString& dir : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs)) {
        if (QFileInfo::exists(
                QStringLiteral("/usr/lib/%1/gstreamer-1.0/libgstfluidsynthmidi.so").arg(dir))) {
            return true;
        }
    }
    return false;
}

bool MessageBoxShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) return true;
    }
    return false;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Where the helper says the music is; -1 before the file is loaded or when the helper does
// not answer.
qint64 Position(QtMusicPlayer& music) {
    if (!music.loaded()) return -1;
    QSignalSpy known(&music, &QtMusicPlayer::positionKnown);
    music.AskPosition();
    return known.wait(kPatienceMs) ? music.positionMs() : -1;
}

bool ProcessGone(qint64 pid) { return pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH); }

// Boxes are recorded as the fake does; the music player and the end sound are the real ones.
class RealSoundPlatform : public FakePlatform {
public:
    MusicPlayer& Music() override { return real->Music(); }
    void PlayEndSound(const QString& path) override {
        end_sounds << path;
        real->PlayEndSound(path);
    }
    QtMusicPlayer& player() { return real->musicPlayer(); }

    std::unique_ptr<QtPlatform> real = std::make_unique<QtPlatform>(kHelper);
};

// A whole break on the real sound: the tune opened at start and played, paused by the end
// of the break while the chime starts, then another file from the menu and played. No box
// on the way.
void WholeRunWithRealSound() {
    RealSoundPlatform platform;
    FormFixture f(platform);
    for (const char* name : {"hudba.wav", "konec.wav"}) {
        QFile::copy(SampleFile(name), f.dataDir() + QString::fromLatin1(name));
    }
    TForm1& form = f.Start();
    QtMusicPlayer& music = platform.player();
    QCOMPARE(LStatus(form)->text(), QStringLiteral("- - - přestávka - - -"));
    QCOMPARE(music.state(), State::Stopped);
    QCOMPARE(music.fileName(), f.dataDir() + QStringLiteral("hudba.wav"));
    QCOMPARE(platform.real->soundHelper().pid(), 0);  // nothing started before Play

    MediaPlayer1(form)->PlayButton->click();
    QCOMPARE(music.state(), State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(music.loaded(), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);

    // The window's own timer may have ticked while the tune started: drive the rest of the
    // break, so the end comes once, as it does in a run.
    for (int tick = 0; tick < 120 && !form.Session().Finished(); ++tick) form.Timer1Timer();
    QVERIFY(form.Session().Finished());
    QCOMPARE(music.state(), State::Paused);
    QCOMPARE(platform.end_sounds, QStringList{f.dataDir() + QStringLiteral("konec.wav")});

    platform.music_answers << f.dataDir() + QStringLiteral("konec.wav");
    Playsound1(form)->trigger();
    QCOMPARE(music.fileName(), f.dataDir() + QStringLiteral("konec.wav"));
    QCOMPARE(music.state(), State::Stopped);
    QTRY_VERIFY_WITH_TIMEOUT(music.loaded(), kPatienceMs);
    QVERIFY(MediaPlayer1(form)->PlayButton->isEnabled());
    MediaPlayer1(form)->PlayButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);

    QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.join(" | ")));
    QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join(" | ")));
    QVERIFY(!MessageBoxShown());
}

// Opening, playing, pausing and seeking reach the states the buttons rely on.
void PlayerStatesOverTheSampleTune() {
    QtPlatform platform{kHelper};
    QtMusicPlayer& music = platform.musicPlayer();
    QSignalSpy changes(&music, &MusicPlayer::stateChanged);
    QSignalSpy failed(&music, &MusicPlayer::openFailed);
    QCOMPARE(music.state(), State::NoFile);
    music.Open(SampleFile("hudba.wav"));
    QCOMPARE(music.state(), State::Stopped);
    QCOMPARE(music.fileName(), SampleFile("hudba.wav"));
    QVERIFY(!changes.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(music.loaded(), kPatienceMs);
    QCOMPARE(Position(music), 0);

    music.Play();
    QCOMPARE(music.state(), State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);
    music.Pause();
    QCOMPARE(music.state(), State::Paused);
    music.Pause();  // a pause only: never a resume
    QCOMPARE(music.state(), State::Paused);
    music.Resume();
    QCOMPARE(music.state(), State::Playing);
    music.Pause();
    music.SeekToStart();
    QCOMPARE(Position(music), 0);
    QCOMPARE(music.state(), State::Paused);
    music.Play();
    QCOMPARE(music.state(), State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);
    QCOMPARE(failed.count(), 0);
}

// Files opened, played, paused and replaced in quick succession, some before the one
// before has loaded: the helper keeps up, and the last file plays.
void OpenPlayPauseAndReplaceInALoop(int rounds) {
    QtPlatform platform{kHelper};
    QtMusicPlayer& music = platform.musicPlayer();
    // Slow loads are not the point here (the sound font takes seconds under the sanitizers):
    // a helper that hangs or dies is, and it is counted.
    music.open_timeout_ms = kPatienceMs;
    QSignalSpy failed(&music, &MusicPlayer::openFailed);
    QSignalSpy lost(&platform.soundHelper(), &SoundHelper::lost);
    QTemporaryDir dir;
    const QString midi = dir.path() + QStringLiteral("/tune.mid");
    WriteFile(midi, TinyMidi());
    const QString junk = dir.path() + QStringLiteral("/junk.wav");
    WriteFile(junk, "RIFF but nothing a decoder could take");
    const QString files[] = {SampleFile("hudba.wav"), SampleFile("konec.wav")};
    const bool with_midi = MidiDecoderInstalled();
    QRandomGenerator random(20261214);  // the same rounds every run
    int junk_opened = 0;
    for (int round = 0; round < rounds; ++round) {
        // Mostly the two sample tunes; now and then the junk, and the MIDI tune where it
        // can be decoded.
        const int pick = int(random.bounded(8));
        const QString& file = pick == 0 ? junk : pick == 1 && with_midi ? midi : files[pick % 2];
        music.Open(file);
        junk_opened += file == junk;
        switch (random.bounded(4)) {
            case 0:  // replaced before it has loaded
                break;
            case 1:  // played and paused while loading
                music.Play();
                music.Pause();
                break;
            default:  // played once loaded, paused at once or a little later
                if (file == junk) break;
                QTRY_VERIFY2_WITH_TIMEOUT(music.loaded() || !lost.isEmpty(), qPrintable(file),
                                          2 * kPatienceMs);
                QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("round %1").arg(round)));
                music.SeekToStart();
                music.Play();
                if (round % 3 == 0) QTRY_VERIFY_WITH_TIMEOUT(Position(music) >= 0, kPatienceMs);
                music.Pause();
                break;
        }
    }
    music.Open(SampleFile("hudba.wav"));
    music.Play();
    QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);
    QCOMPARE(music.state(), State::Playing);
    QCOMPARE(lost.count(), 0);
    QVERIFY(failed.count() <= junk_opened);  // only the junk fails, and only when it loaded
}

}  // namespace

class RealPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        InitGuiTests();
        QVERIFY2(QFileInfo::exists(SampleFile("hudba.wav")) &&
                     QFileInfo::exists(SampleFile("konec.wav")),
                 "ODP_SOURCE_DIR must name the source tree with data/hudba.wav and konec.wav");
        QVERIFY2(QFileInfo(kHelper).isExecutable(), qPrintable(kHelper));
        // Everything in this process plays into the private server, never into a real one.
        QString why;
        if (server_.Start(&why)) {
            qputenv("PULSE_SERVER", server_.address().toLocal8Bit());
        } else {
            no_server_ = QStringLiteral("no PulseAudio null sink: ") + why;
            qInfo("%s", qPrintable(no_server_));
            qputenv("PULSE_SERVER", "unix:/nonexistent/odp-no-sound-server");
        }
    }
    void cleanupTestCase() { server_.Stop(); }

    void playerStates() {
        NeedServer();
        PlayerStatesOverTheSampleTune();
    }

    void musicReachesTheServerAndStopsWithABadFile() {
        NeedServer();
        if (SinkInputs() < 0) QSKIP("pactl cannot list the streams");
        QtPlatform platform{kHelper};
        QtMusicPlayer& music = platform.musicPlayer();
        QSignalSpy failed(&music, &MusicPlayer::openFailed);
        music.Open(SampleFile("hudba.wav"));
        music.Play();
        QTRY_VERIFY_WITH_TIMEOUT(SinkInputs() > 0, kPatienceMs);

        QTemporaryDir dir;
        const QString junk = dir.path() + QStringLiteral("/junk.wav");
        WriteFile(junk, "RIFF but nothing a decoder could take");
        music.Open(junk);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kPatienceMs);
        QCOMPARE(music.state(), State::NoFile);
        QCOMPARE(music.fileName(), QString());
        // The tune playing before was closed.
        QTRY_COMPARE_WITH_TIMEOUT(SinkInputs(), 0, kPatienceMs);
    }

    void midiPlaysWhereADecoderIsInstalled() {
        NeedServer();
        if (!MidiDecoderInstalled()) {
            QSKIP("no GStreamer MIDI decoder (fluidsynth plugin of gstreamer1.0-plugins-bad)");
        }
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/tune.mid");
        WriteFile(path, TinyMidi());
        QtPlatform platform{kHelper};
        QtMusicPlayer& music = platform.musicPlayer();
        // Loading the sound font takes seconds in the sanitizer build.
        music.open_timeout_ms = kPatienceMs;
        music.Open(path);
        music.Play();
        QCOMPARE(music.state(), State::Playing);
        QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);
    }

    void endSoundReachesTheServer() {
        NeedServer();
        if (SinkInputs() < 0) QSKIP("pactl cannot list the streams");
        QTRY_COMPARE_WITH_TIMEOUT(SinkInputs(), 0, kPatienceMs);
        QtPlatform platform{kHelper};
        platform.PlayEndSound(SampleFile("konec.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(SinkInputs() > 0, kPatienceMs);
    }

    void unopenableFilesFail_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"missing", "empty", "junk", "directory", "pipe"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void unopenableFilesFail() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/hudba.wav");
        if (kind == QLatin1String("empty")) WriteFile(path, {});
        if (kind == QLatin1String("junk")) WriteFile(path, "this is no sound at all");
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hudba.wav")));
        }
        if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QtPlatform platform{kHelper};
        QtMusicPlayer& music = platform.musicPlayer();
        QSignalSpy failed(&music, &MusicPlayer::openFailed);
        music.Open(SampleFile("konec.wav"));
        // Decided by the file, not by running out of patience.
        music.open_timeout_ms = 3 * kPatienceMs;
        music.Open(path);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kPatienceMs);
        QCOMPARE(music.state(), State::NoFile);
        QCOMPARE(music.fileName(), QString());
        music.Play();
        music.Pause();
        music.SeekToStart();
        QCOMPARE(music.state(), State::NoFile);
        QCOMPARE(failed.count(), 1);
    }

    // The music at start is only checked for a WAV or MIDI header; the helper comes with
    // the first Play, and a file that fails then says so once.
    void openForLaterLoadsOnPlay() {
        QTemporaryDir dir;
        const QString junk = dir.path() + QStringLiteral("/junk.wav");
        const QString fake = dir.path() + QStringLiteral("/fake.wav");
        WriteFile(junk, "this is no sound at all");
        WriteFile(fake, QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
        QtPlatform platform{kHelper};
        QtMusicPlayer& music = platform.musicPlayer();
        QSignalSpy failed(&music, &MusicPlayer::openFailed);
        QVERIFY(!music.OpenForLater(junk));
        QCOMPARE(music.state(), State::NoFile);
        QVERIFY(music.OpenForLater(fake));
        QCOMPARE(music.state(), State::Stopped);
        QCOMPARE(platform.soundHelper().pid(), 0);
        music.Play();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kPatienceMs);
        QCOMPARE(music.state(), State::NoFile);
        QVERIFY(music.OpenForLater(SampleFile("hudba.wav")));
        QCOMPARE(music.state(), State::Stopped);
        music.Pause();  // nothing playing: nothing to pause, nothing fails
        QCOMPARE(music.state(), State::Stopped);
        music.Play();
        QTRY_VERIFY_WITH_TIMEOUT(music.loaded(), kPatienceMs);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(music.state(), State::Playing);
    }

    // Without the helper the music fails as an unplayable file does, the end sound is the
    // bell, and nothing crashes.
    void noHelperNoSound() {
        QtPlatform platform{QStringLiteral("/nonexistent/odpocnik-sound")};
        QtMusicPlayer& music = platform.musicPlayer();
        QSignalSpy failed(&music, &MusicPlayer::openFailed);
        music.Open(SampleFile("hudba.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kPatienceMs);
        QCOMPARE(music.state(), State::NoFile);
        QVERIFY(music.OpenForLater(SampleFile("hudba.wav")));
        music.Play();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, kPatienceMs);
        QCOMPARE(music.state(), State::NoFile);
        platform.PlayEndSound(SampleFile("konec.wav"));
    }

    void wholeRunWithRealSound() {
        NeedServer();
        WholeRunWithRealSound();
    }

    void openPlayPauseAndReplaceInALoop() {
        NeedServer();
        OpenPlayPauseAndReplaceInALoop(200);
    }

    // Leaving the window and the end of the break, both while the first Play still loads
    // the tune: once loaded, it stays paused.
    void pauseWhileLoadingIsNotLost_data() {
        QTest::addColumn<bool>("leave");
        QTest::newRow("leaving the window") << true;
        QTest::newRow("the end of the break") << false;
    }
    void pauseWhileLoadingIsNotLost() {
        QFETCH(bool, leave);
        RealSoundPlatform platform;
        FormFixture f(platform);
        QFile::copy(SampleFile("hudba.wav"), f.dataDir() + QStringLiteral("hudba.wav"));
        TForm1& form = f.Start();
        QtMusicPlayer& music = platform.player();
        QSignalSpy sounding(&music, &QtMusicPlayer::soundStarted);
        MediaPlayer1(form)->PlayButton->click();
        QVERIFY(!music.loaded());
        if (leave) {
            form.Deaktivace();
        } else {
            for (int tick = 0; tick < 120 && !form.Session().Finished(); ++tick) {
                form.Timer1Timer();
            }
            QVERIFY(form.Session().Finished());
        }
        QCOMPARE(music.state(), State::Paused);
        QTRY_VERIFY_WITH_TIMEOUT(music.loaded(), kPatienceMs);
        QCOMPARE(Position(music), 0);
        QCOMPARE(sounding.count(), 0);
        QCOMPARE(music.state(), State::Paused);
    }

    // A helper that stops answering while it loads the tune: the break counts on to its end,
    // the tune fails once its load runs out of time, Alt+F4 records the run, and the end of
    // the program does not wait for the helper.
    void aHelperThatNeverAnswersStopsNothing() {
        auto platform = std::make_unique<RealSoundPlatform>();
        FormFixture f(*platform);
        for (const char* name : {"hudba.wav", "konec.wav"}) {
            QFile::copy(SampleFile(name), f.dataDir() + QString::fromLatin1(name));
        }
        TForm1& form = f.Start();
        QtMusicPlayer& music = platform->player();
        music.open_timeout_ms = 300;
        MediaPlayer1(form)->PlayButton->click();
        const qint64 pid = platform->real->soundHelper().pid();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);

        for (int tick = 0; tick < 120; ++tick) form.Timer1Timer();
        QVERIFY(form.Session().Finished());
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("00:00"));
        QCOMPARE(platform->end_sounds.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(pid), kPatienceMs);
        // The program learns of the end from the event loop, after the system has reaped it.
        QTRY_COMPARE_WITH_TIMEOUT(music.state(), State::NoFile, kPatienceMs);
        QCOMPARE(LStatus(form)->text(), QStringLiteral("hudba.wav nebyl nalezen."));

        // A second helper, stopped while it plays the end sound, is still there at the exit.
        platform->PlayEndSound(f.dataDir() + QStringLiteral("konec.wav"));
        const qint64 second = platform->real->soundHelper().pid();
        QVERIFY(second > 0 && second != pid);
        QCOMPARE(::kill(pid_t(second), SIGSTOP), 0);
        platform->ExpectMessageMatching(QStringLiteral("Nepovolené ukončení programu!.*"));
        form.KonecAltF41Click();
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), QByteArray("081500"));
        QVERIFY(form.TerminationRequested());

        QElapsedTimer exiting;
        exiting.start();
        platform->real.reset();
        QVERIFY2(exiting.elapsed() < 1000, qPrintable(QString::number(exiting.elapsed())));
        QVERIFY(ProcessGone(second));
        f.form.reset();
    }

    // A helper that dies while the music plays: the music stops without a word, and the
    // next Play starts a new helper and the tune again.
    void aHelperThatDiesIsReplaced() {
        NeedServer();
        RealSoundPlatform platform;
        FormFixture f(platform);
        QFile::copy(SampleFile("hudba.wav"), f.dataDir() + QStringLiteral("hudba.wav"));
        TForm1& form = f.Start();
        QtMusicPlayer& music = platform.player();
        MediaPlayer1(form)->PlayButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);
        const qint64 pid = platform.real->soundHelper().pid();
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QTRY_COMPARE_WITH_TIMEOUT(music.state(), State::Stopped, kPatienceMs);
        QVERIFY(MediaPlayer1(form)->PlayButton->isEnabled());
        QVERIFY(LStatus(form)->text() != QStringLiteral("hudba.wav nebyl nalezen."));

        MediaPlayer1(form)->PlayButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(Position(music) > 0, kPatienceMs);
        QVERIFY(platform.real->soundHelper().pid() != pid);
        QVERIFY(platform.messages.isEmpty());
    }

    void withoutSoundServer() {
        QTemporaryDir dir;
        QFile alsa(dir.path() + QStringLiteral("/asound.conf"));
        QVERIFY(alsa.open(QIODevice::WriteOnly));
        alsa.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("PULSE_SERVER"),
                   QStringLiteral("unix:") + dir.path() + QStringLiteral("/no-server-here"));
        env.insert(QStringLiteral("ALSA_CONFIG_PATH"), alsa.fileName());  // nor a sound card
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(240000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                            out.contains(QLatin1String(" 0 failed")) &&
                            !out.contains(QLatin1String(" 0 passed"));
        if (!passed) qWarning().noquote() << "The run without a sound server:\n" << out;
        QVERIFY2(passed, "the run without a sound server failed (its output is above)");
    }

private:
    void NeedServer() {
        if (!no_server_.isEmpty()) QSKIP(qPrintable(no_server_));
    }

    NullSinkServer server_;
    QString no_server_;
};

// Run in a child process with no sound server and no sound card: the same things work,
// play into nothing, and neither crash nor show a box.
class WithoutSoundServerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitGuiTests(); }

    void playerStates() { PlayerStatesOverTheSampleTune(); }

    void endSoundFallsBackQuietly_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("the chime") << SampleFile("konec.wav");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/konec.wav");
        QTest::newRow("not a sound")
            << qEnvironmentVariable("ODP_SOURCE_DIR") + QStringLiteral("/CMakeLists.txt");
    }
    void endSoundFallsBackQuietly() {
        QFETCH(QString, path);
        QtPlatform platform{kHelper};
        QSignalSpy answers(&platform.soundHelper(), &SoundHelper::received);
        platform.PlayEndSound(path);
        // Nothing can play it here: the helper says so, and the bell stands in.
        if (QFileInfo(path).isFile()) QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kPatienceMs);
        QVERIFY(!MessageBoxShown());
    }

    void wholeRunWithRealSound() { WholeRunWithRealSound(); }

    void openPlayPauseAndReplaceInALoop() { OpenPlayPauseAndReplaceInALoop(200); }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        WithoutSoundServerTest test;
        return QTest::qExec(&test, argc, argv);
    }
    RealPlayerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_real_player.moc"
