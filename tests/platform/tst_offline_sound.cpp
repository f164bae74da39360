// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files that are playlists of adaptive streams, naming their parts on a listener of
// this test: chosen with "Nový zvuk..." or found as the end sound, they go to the real
// sound helper, which fails them as it fails any other file it cannot play, without a
// single connection.
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui_test.h"
#include "null_sink_server.h"
#include "platform/qt/qt_music_player.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/sound_helper_process.h"

namespace {

constexpr int kPatienceMs = 20000;

// The parts' addresses carry the port as %1.
const char kHls[] =
    "#EXTM3U\n"
    "#EXT-X-TARGETDURATION:10\n"
    "#EXTINF:10,\n"
    "http://127.0.0.1:%1/seg0.ts\n"
    "#EXT-X-ENDLIST\n";
const char kDash[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\"\n"
    "     mediaPresentationDuration=\"PT10S\" minBufferTime=\"PT1S\"\n"
    "     profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\">\n"
    " <Period>\n"
    "  <AdaptationSet mimeType=\"audio/mp4\" codecs=\"mp4a.40.2\">\n"
    "   <Representation id=\"a\" bandwidth=\"64000\">\n"
    "    <BaseURL>http://127.0.0.1:%1/seg0.mp4</BaseURL>\n"
    "   </Representation>\n"
    "  </AdaptationSet>\n"
    " </Period>\n"
    "</MPD>\n";

// Counts the connections that reach it, and closes each at once.
class Listener {
public:
    bool Listen() { return server_.listen(QHostAddress::LocalHost); }
    QByteArray Playlist(const char* text) const {
        return QString::fromLatin1(text).arg(server_.serverPort()).toLatin1();
    }
    // Also those the kernel has accepted and the event loop not yet seen.
    int connections() {
        server_.waitForNewConnection(0);
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            socket->abort();
            socket->deleteLater();
        }
        return connections_;
    }

private:
    QTcpServer server_;
    int connections_ = 0;
};

// Boxes are recorded as the fake does; the music player and the end sound are the real ones.
class RealSoundPlatform : public FakePlatform {
public:
    MusicPlayer& Music() override { return real.Music(); }
    void PlayEndSound(const QString& path) override { real.PlayEndSound(path); }

    QtPlatform real{QStringLiteral(ODP_SOUND_HELPER_FILE)};
};

}  // namespace

class OfflineSoundTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        InitGuiTests();
        QVERIFY(listener_.Listen());
        // The end sound is only tried where it can be heard: into a private null sink.
        QString why;
        if (server_.Start(&why)) {
            qputenv("PULSE_SERVER", server_.address().toLocal8Bit());
        } else {
            no_server_ = QStringLiteral("no PulseAudio null sink: ") + why;
            qputenv("PULSE_SERVER", "unix:/nonexistent/odp-no-sound-server");
        }
    }
    void cleanupTestCase() { server_.Stop(); }

    void playlistsNeverReachTheNetwork_data() {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<bool>("end_sound");
        for (const auto& [kind, text] : {std::pair{"HLS", kHls}, std::pair{"DASH", kDash}}) {
            QTest::addRow("%s chosen from the menu", kind) << QByteArray(text) << false;
            QTest::addRow("%s as konec.wav", kind) << QByteArray(text) << true;
        }
    }
    void playlistsNeverReachTheNetwork() {
        QFETCH(QByteArray, playlist);
        QFETCH(bool, end_sound);
        if (end_sound && !no_server_.isEmpty()) QSKIP(qPrintable(no_server_));
        RealSoundPlatform platform;
        FormFixture f(platform);
        const QString file = f.dataDir() + (end_sound ? "konec.wav" : "list.wav");
        f.WriteData(QFileInfo(file).fileName(), listener_.Playlist(playlist.constData()));
        TForm1& form = f.Start();
        bool failed = false;
        QObject::connect(&platform.real.soundHelper(), &SoundHelper::received, &form,
                         [&failed](const odp::sound::Message& message) {
                             failed = failed || message.verb == odp::sound::kFailed ||
                                      message.verb == odp::sound::kChimeFailed;
                         });
        const int before = listener_.connections();
        if (end_sound) {
            for (int tick = 0; tick < 120 && !form.Session().Finished(); ++tick) form.Timer1Timer();
            QVERIFY(form.Session().Finished());
        } else {
            platform.ExpectMessage(QStringLiteral("Chyba při otevírání hudebního souboru!"));
            platform.music_answers << file;
            Playsound1(form)->trigger();
        }
        QTRY_VERIFY_WITH_TIMEOUT(failed || listener_.connections() > before, kPatienceMs);
        QCOMPARE(listener_.connections(), before);
        QVERIFY(failed);
        if (!end_sound) {
            QTRY_COMPARE_WITH_TIMEOUT(platform.messages.size(), 1, kPatienceMs);
            QCOMPARE(platform.real.musicPlayer().state(), MusicPlayer::State::NoFile);
        }
    }

private:
    Listener listener_;
    NullSinkServer server_;
    QString no_server_;
};

QTEST_MAIN(OfflineSoundTest)
#include "tst_offline_sound.moc"
