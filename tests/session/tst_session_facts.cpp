// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the session's sources that need no service: which open files are a camera in
// use (over a /proc of the test's own), which logind inhibitors keep the session from going
// idle, which PipeWire nodes are a screen cast.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <utility>
#include <vector>

#include "session/camera_in_use.h"
#include "session/idle_inhibitors.h"
#include "session/screen_cast.h"

class SessionFactsTest : public QObject {
    Q_OBJECT
private slots:
    void aCameraIsInUseWhenAnotherProcessOfTheUserHoldsIt() {
        using OpenFile = std::pair<const char*, const char*>;  // process, what its fd names
        const uid_t me = ::getuid();
        const struct {
            const char* name;
            std::vector<OpenFile> files;
            pid_t own_pid;
            uid_t own_uid;
            bool expected;
        } cases[] = {
            {"a browser holds the camera",
             {{"100", "/dev/null"}, {"200", "/dev/video0"}},
             1,
             me,
             true},
            {"a second camera", {{"100", "/dev/video12"}}, 1, me, true},
            {"nothing but other files",
             {{"100", "/dev/null"}, {"100", "socket:[77]"}},
             1,
             me,
             false},
            {"a name that only begins like one", {{"100", "/dev/video0-loopback"}}, 1, me, false},
            {"a media controller is no camera", {{"100", "/dev/media0"}}, 1, me, false},
            {"our own open camera", {{"100", "/dev/video0"}}, 100, me, false},
            {"another user's process", {{"100", "/dev/video0"}}, 1, me + 1, false},
            {"not a process", {{"self", "/dev/video0"}}, 1, me, false},
        };
        for (const auto& c : cases) {
            QTemporaryDir proc;
            QVERIFY(proc.isValid());
            int fd = 3;
            for (const auto& [process, target] : c.files) {
                const QString folder = proc.filePath(QString::fromLatin1(process) + "/fd");
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(QFile::link(QString::fromLatin1(target),
                                    folder + QLatin1Char('/') + QString::number(fd++)));
            }
            QVERIFY2(CameraInUse(proc.path().toStdString(), c.own_uid, c.own_pid) == c.expected,
                     c.name);
        }
        QVERIFY(!CameraInUse("/nonexistent", me, 1));
    }

    void onlyIdleBlocksOfTheUsersOtherProcessesCount() {
        const uint me = 1000;
        const uint own_pid = 7;
        const struct {
            LogindInhibitor inhibitor;
            bool expected;
        } cases[] = {
            {{"idle", "block", me, 42}, true},
            {{"sleep:idle:shutdown", "block", me, 42}, true},
            {{"idle", "delay", me, 42}, false},
            {{"sleep", "block", me, 42}, false},
            {{"handle-idle-action", "block", me, 42}, false},  // a word that only contains it
            {{"idle", "block", me + 1, 42}, false},            // the display manager's
            {{"idle", "block", me, own_pid}, false},           // our own
        };
        for (const auto& c : cases) {
            QVERIFY2(HoldsIdle(c.inhibitor, me, own_pid) == c.expected,
                     qPrintable(c.inhibitor.what + QLatin1Char(' ') + c.inhibitor.mode));
        }
    }

    void aScreenCastIsAVideoSourceOfNoDevice() {
        QVERIFY(IsScreenCast("Video/Source", false));
        QVERIFY(!IsScreenCast("Video/Source", true));  // a camera
        QVERIFY(!IsScreenCast("Audio/Source", false));
        QVERIFY(!IsScreenCast("Stream/Input/Video", false));  // a viewer of a cast
        QVERIFY(!IsScreenCast("", false));
    }
};

QTEST_GUILESS_MAIN(SessionFactsTest)
#include "tst_session_facts.moc"
