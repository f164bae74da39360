// The real Qt Multimedia player and end sound against the sample files in data/: once with
// a private PulseAudio server whose only sink is a null sink (silent), and once, in a child
// process, with no sound server and no sound card at all.
#include <sys/stat.h>

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "form_fixture.h"
#include "gui/media_player_buttons.h"
#include "gui_test.h"
#include "null_sink_server.h"
#include "platform/qt_music_player.h"
#include "platform/qt_platform.h"

namespace {

using State = MusicPlayer::State;

constexpr char kChildVariable[] = "ODP_REAL_PLAYER_WITHOUT_SOUND_SERVER";
// Generous: pipelines start slowly on a loaded machine under the sanitizers.
constexpr int kPatienceMs = 20000;

QString SampleFile(const char* name) {
    return qEnvironmentVariable("ODP_SOURCE_DIR") + QStringLiteral("/data/") +
           QString::fromLatin1(name);
}

// Four quarter notes, the smallest MIDI file worth the name.
QByteArray TinyMidi() {
    QByteArray track;
    for (char note : {60, 64, 67, 72}) {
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

// Boxes are recorded as the fake does; the music player and the end sound are the real ones.
class RealSoundPlatform : public FakePlatform {
public:
    MusicPlayer& Music() override { return real.Music(); }
    void PlayEndSound(const QString& path) override {
        end_sounds << path;
        real.PlayEndSound(path);
    }
    QtMusicPlayer& player() { return static_cast<QtMusicPlayer&>(real.Music()); }

    QtPlatform real{odp_sound_module};
};

// A whole break on the real sound: the tune opened at start and played, paused by the end
// of the break while the chime starts, then another file from the menu. No box on the way.
void WholeRunWithRealSound(bool open_another) {
    RealSoundPlatform platform;
    FormFixture f(platform);
    for (const char* name : {"hudba.wav", "konec.wav"}) {
        QFile::copy(SampleFile(name), f.dataDir() + QString::fromLatin1(name));
    }
    TForm1& form = f.Start();
    QtMusicPlayer& music = platform.player();
    QCOMPARE(form.LStatus->text(), QStringLiteral("- - - přestávka - - -"));
    QCOMPARE(music.state(), State::Stopped);
    QCOMPARE(music.fileName(), f.dataDir() + QStringLiteral("hudba.wav"));

    form.MediaPlayer1->PlayButton->click();
    QCOMPARE(music.state(), State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(music.positionMs() > 0, kPatienceMs);

    // The window's own timer may have ticked while the tune started: drive the rest of the
    // break, so the end comes once, as it does in a run.
    for (int tick = 0; tick < 120 && !form.state.BreakFinished; ++tick) form.Timer1Timer();
    QVERIFY(form.state.BreakFinished);
    QCOMPARE(music.state(), State::Paused);
    QCOMPARE(platform.end_sounds, QStringList{f.dataDir() + QStringLiteral("konec.wav")});

    if (open_another) {
        platform.music_answers << f.dataDir() + QStringLiteral("konec.wav");
        form.Playsound1->trigger();
        QCOMPARE(music.fileName(), f.dataDir() + QStringLiteral("konec.wav"));
        QCOMPARE(music.state(), State::Stopped);
        QVERIFY(form.MediaPlayer1->PlayButton->isEnabled());
    }

    QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.join(" | ")));
    QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join(" | ")));
    QVERIFY(!MessageBoxShown());
}

// Opening, playing, pausing and seeking reach the states the buttons rely on.
void PlayerStatesOverTheSampleTune() {
    QtMusicPlayer music{odp_sound_module};
    QSignalSpy changes(&music, &MusicPlayer::stateChanged);
    QCOMPARE(music.state(), State::NoFile);
    QVERIFY(music.Open(SampleFile("hudba.wav")));
    QCOMPARE(music.state(), State::Stopped);
    QCOMPARE(music.fileName(), SampleFile("hudba.wav"));
    QVERIFY(!changes.isEmpty());

    music.Play();
    QCOMPARE(music.state(), State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(music.positionMs() > 0, kPatienceMs);
    music.Pause();
    QCOMPARE(music.state(), State::Paused);
    music.Pause();  // a pause only: never a resume
    QCOMPARE(music.state(), State::Paused);
    music.Resume();
    QCOMPARE(music.state(), State::Playing);
    music.Pause();
    music.SeekToStart();
    QCOMPARE(music.positionMs(), 0);
    QCOMPARE(music.state(), State::Paused);
    music.Play();
    QCOMPARE(music.state(), State::Playing);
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

    void theServerIsTheSoundDevice() {
        NeedServer();
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "the null sink is not seen");
    }

    void playerStates() {
        NeedServer();
        PlayerStatesOverTheSampleTune();
    }

    void musicReachesTheServerAndStopsWithABadFile() {
        NeedServer();
        QtMusicPlayer music{odp_sound_module};
        QVERIFY(music.Open(SampleFile("hudba.wav")));
        music.Play();
        if (SinkInputs() < 0) QSKIP("pactl cannot list the streams");
        QTRY_VERIFY_WITH_TIMEOUT(SinkInputs() > 0, kPatienceMs);

        QTemporaryDir dir;
        const QString junk = dir.path() + QStringLiteral("/junk.wav");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF but nothing a decoder could take");
        file.close();
        QVERIFY(!music.Open(junk));
        QCOMPARE(music.state(), State::NoFile);
        QCOMPARE(music.fileName(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(SinkInputs(), 0,
                                  kPatienceMs);  // the tune playing before was closed
    }

    void midiPlaysWhereADecoderIsInstalled() {
        NeedServer();
        if (!MidiDecoderInstalled()) {
            QSKIP("no GStreamer MIDI decoder (fluidsynth plugin of gstreamer1.0-plugins-bad)");
        }
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/tune.mid");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TinyMidi());
        file.close();
        QtMusicPlayer music{odp_sound_module};
        // Loading the sound font takes seconds in the sanitizer build, longer than a user
        // is kept waiting.
        music.open_timeout_ms = kPatienceMs;
        QVERIFY(music.Open(path));
        music.Play();
        QCOMPARE(music.state(), State::Playing);
        QTRY_VERIFY_WITH_TIMEOUT(music.positionMs() > 0, kPatienceMs);
    }

    void endSoundReachesTheServer() {
        NeedServer();
        if (SinkInputs() < 0) QSKIP("pactl cannot list the streams");
        QTRY_COMPARE_WITH_TIMEOUT(SinkInputs(), 0, kPatienceMs);
        QtPlatform platform{odp_sound_module};
        platform.PlayEndSound(SampleFile("konec.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(SinkInputs() > 0, kPatienceMs);
    }

    void unopenableFilesFailAtOnce_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"missing", "empty", "junk", "directory", "pipe"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void unopenableFilesFailAtOnce() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/hudba.wav");
        if (kind == QLatin1String("empty") || kind == QLatin1String("junk")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("junk")) file.write("this is no sound at all");
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hudba.wav")));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QtMusicPlayer music{odp_sound_module};
        QVERIFY(music.Open(SampleFile("konec.wav")));
        // Decided by the file, not by running out of patience.
        music.open_timeout_ms = 60000;
        QElapsedTimer took;
        took.start();
        QVERIFY(!music.Open(path));
        QVERIFY(took.elapsed() < music.open_timeout_ms);
        QCOMPARE(music.state(), State::NoFile);
        QCOMPARE(music.fileName(), QString());
        music.Play();
        music.Pause();
        music.SeekToStart();
        QCOMPARE(music.state(), State::NoFile);
    }

    // The music at start is only checked for a WAV or MIDI header; the sound system comes
    // with the first Play, and a file that fails then says so once.
    void openForLaterLoadsOnPlay() {
        QTemporaryDir dir;
        const QString junk = dir.path() + QStringLiteral("/junk.wav");
        const QString fake = dir.path() + QStringLiteral("/fake.wav");
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is no sound at all");
            QFile g(fake);
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
        }
        QtMusicPlayer music{odp_sound_module};
        QSignalSpy failed(&music, &MusicPlayer::loadFailed);
        QVERIFY(!music.OpenForLater(junk));
        QCOMPARE(music.state(), State::NoFile);
        QVERIFY(music.OpenForLater(fake));
        QCOMPARE(music.state(), State::Stopped);
        music.Play();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(music.state(), State::NoFile);
        QVERIFY(music.OpenForLater(SampleFile("hudba.wav")));
        QCOMPARE(music.state(), State::Stopped);
        music.Pause();  // nothing loaded yet: nothing to pause, nothing fails
        QCOMPARE(music.state(), State::Stopped);
        music.Play();
        QCOMPARE(failed.count(), 1);
        QVERIFY(music.state() != State::NoFile);
    }

    // The plugin file as the program loads it, not the code linked into this test.
    void pluginFilePlays() {
        NeedServer();
        SoundModule* plugin = LoadSoundModuleFrom(QStringLiteral(ODP_SOUND_MODULE_FILE));
        QVERIFY(plugin);
        QVERIFY(plugin != odp_sound_module());
        QtMusicPlayer music{[plugin] { return plugin; }};
        QVERIFY(music.Open(SampleFile("hudba.wav")));
        music.Play();
        QTRY_VERIFY_WITH_TIMEOUT(music.positionMs() > 0, kPatienceMs);
        QVERIFY(plugin->CreateEndSound()->Play(SampleFile("konec.wav")));
    }

    // Without the plugin the music fails as an unplayable file does, and nothing crashes.
    void noPluginNoSound() {
        QtMusicPlayer music{[]() -> SoundModule* { return nullptr; }};
        QSignalSpy failed(&music, &MusicPlayer::loadFailed);
        QVERIFY(!music.Open(SampleFile("hudba.wav")));
        QVERIFY(music.OpenForLater(SampleFile("hudba.wav")));
        music.Play();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(music.state(), State::NoFile);
        QtPlatform platform{[]() -> SoundModule* { return nullptr; }};
        platform.PlayEndSound(SampleFile("konec.wav"));
        QVERIFY(!LoadSoundModuleFrom(QStringLiteral("/nonexistent/odpocnik_sound.so")));
    }

    void wholeRunWithRealSound() {
        NeedServer();
        WholeRunWithRealSound(true);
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
        QVERIFY(child.waitForFinished(180000));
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
    void initTestCase() {
        InitGuiTests();
        QVERIFY2(QMediaDevices::defaultAudioOutput().isNull(),
                 "an audio device is there after all: this run would test nothing");
    }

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
        QtPlatform platform{odp_sound_module};
        platform.PlayEndSound(path);
        QVERIFY(!MessageBoxShown());
    }

    // Without a sound server, Qt 6.4's GStreamer backend can lock up for good while it opens
    // a second file (its decoder thread links the output while the opening holds the
    // pipeline): the run stops before the menu's "Nový zvuk..." here.
    void wholeRunWithRealSound() { WholeRunWithRealSound(false); }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    odp_sound_module();  // picks the program's media backend before anything else uses one
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        WithoutSoundServerTest test;
        return QTest::qExec(&test, argc, argv);
    }
    RealPlayerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_real_player.moc"
