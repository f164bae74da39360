// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the session's sources that need no service: which open files are a camera in
// use (over a /proc of the test's own, and over processes of the test's own with thousands of
// open files, on a clock of the test's), which logind inhibitors keep the session from going
// idle, which PipeWire nodes are a screen cast.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "session/camera_in_use.h"
#include "session/idle_inhibitors.h"
#include "session/screen_cast.h"

namespace {

LookDeadline NeverPassing() {
    const auto frozen = LookDeadline::Clock::now();
    return LookDeadline::On([frozen] { return frozen; }, std::chrono::milliseconds(1));
}

bool EnoughOpenFiles(rlim_t needed) {
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur >= needed) return true;
    if (limit.rlim_max < needed) return false;
    limit.rlim_cur = needed;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Children of the test that hold open files until the test ends: /dev/null so many times,
// then the camera (a file that stands for one) as the last.
struct HeldFiles {
    std::vector<pid_t> pids;

    HeldFiles() = default;
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;
    ~HeldFiles() {
        for (const pid_t pid : pids) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    bool Start(int files, const QString& camera) {
        std::vector<int> fds;
        fds.reserve(static_cast<std::size_t>(files) + 1);
        for (int i = 0; i < files; ++i) fds.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (!camera.isEmpty()) {
            fds.push_back(::open(QFile::encodeName(camera).constData(), O_RDONLY | O_CLOEXEC));
        }
        const bool opened = std::find(fds.begin(), fds.end(), -1) == fds.end();
        const pid_t pid = opened ? ::fork() : -1;
        if (pid == 0) {
            for (;;) ::pause();
        }
        for (const int fd : fds) {
            if (fd >= 0) ::close(fd);
        }
        if (pid > 0) pids.push_back(pid);
        return pid > 0;
    }
};

}  // namespace

class SessionFactsTest : public QObject {
    Q_OBJECT
private slots:
    void aCameraIsInUseWhenAnotherProcessOfTheUserHoldsIt() {
        using OpenFile = std::pair<const char*, const char*>;  // process, what its fd names
        const uid_t me = ::getuid();
        // "@" stands for the test's folder of devices.
        const struct {
            const char* name;
            std::vector<OpenFile> files;
            pid_t own_pid;
            uid_t own_uid;
            bool expected;
            const char* devices = "video0";
        } cases[] = {
            {"a browser holds the camera",
             {{"100", "/dev/null"}, {"200", "@/video0"}},
             1,
             me,
             true},
            {"a second camera", {{"100", "@/video12"}}, 1, me, true},
            {"nothing but other files",
             {{"100", "/dev/null"}, {"100", "socket:[77]"}},
             1,
             me,
             false},
            {"a name that only begins like one", {{"100", "@/video0-loopback"}}, 1, me, false},
            {"a media controller is no camera", {{"100", "@/media0"}}, 1, me, false},
            {"a camera of another folder", {{"100", "/elsewhere/video0"}}, 1, me, false},
            {"our own open camera", {{"100", "@/video0"}}, 100, me, false},
            {"another user's process", {{"100", "@/video0"}}, 1, me + 1, false},
            {"not a process", {{"self", "@/video0"}}, 1, me, false},
            // The device went away (unplugged): nobody holds it any more.
            {"no camera device", {{"100", "@/video0"}}, 1, me, false, "media0"},
        };
        for (const auto& c : cases) {
            QTemporaryDir proc;
            QTemporaryDir dev;
            QVERIFY(proc.isValid() && dev.isValid());
            QFile device(dev.filePath(QString::fromLatin1(c.devices)));
            QVERIFY(device.open(QIODevice::WriteOnly));
            int fd = 3;
            for (const auto& [process, target] : c.files) {
                const QString folder = proc.filePath(QString::fromLatin1(process) + "/fd");
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(QFile::link(QString::fromLatin1(target).replace('@', dev.path()),
                                    folder + QLatin1Char('/') + QString::number(fd++)));
            }
            const CameraLook look = LookForCamera(
                {proc.path().toStdString(), dev.path().toStdString(), c.own_uid, c.own_pid},
                NeverPassing());
            QVERIFY2(look.in_use == c.expected, c.name);
            QVERIFY2(!look.cut_short, c.name);
            if (QLatin1String(c.devices) == QLatin1String("media0"))
                QCOMPARE(look.files_read, std::size_t{0});
        }
        QVERIFY(!LookForCamera({"/nonexistent", "/dev", me, 1}, NeverPassing()).in_use);
    }

    // Processes of the test's own with thousands of open files each, seen through a folder
    // that lists only them, on a clock that moves one millisecond each time it is read.
    void theCameraScanReadsFewFilesFirstAndStopsAtTheDeadline_data() {
        QTest::addColumn<int>("big_processes");
        QTest::addColumn<bool>("big_one_holds_it");  // at its very last open file
        QTest::addColumn<bool>("small_one_holds_it");
        QTest::addColumn<int>("deadline_ms");  // in readings of the clock; 0: never
        QTest::addColumn<bool>("in_use");
        QTest::addColumn<bool>("cut_short");
        QTest::newRow("no deadline: every file read") << 4 << false << false << 0 << false << false;
        QTest::newRow("the deadline partway: the scan stops there")
            << 4 << false << false << 20 << false << true;
        QTest::newRow("a camera behind thousands of files, no deadline: found")
            << 3 << true << false << 0 << true << false;
        QTest::newRow("a camera behind thousands of files, the deadline first: unknown")
            << 3 << true << false << 20 << false << true;
        QTest::newRow("a camera of a process with few files: found before the deadline")
            << 3 << false << true << 30 << true << false;
    }
    void theCameraScanReadsFewFilesFirstAndStopsAtTheDeadline() {
        QFETCH(int, big_processes);
        QFETCH(bool, big_one_holds_it);
        QFETCH(bool, small_one_holds_it);
        QFETCH(int, deadline_ms);
        QFETCH(bool, in_use);
        QFETCH(bool, cut_short);
        constexpr int kFiles = 3000;
        if (!EnoughOpenFiles(kFiles + 64)) QSKIP("the limit of open files is too low");
        QTemporaryDir dev;
        QTemporaryDir listed;
        QVERIFY(dev.isValid() && listed.isValid());
        const QString camera = dev.filePath(QStringLiteral("video0"));
        QFile device(camera);
        QVERIFY(device.open(QIODevice::WriteOnly));
        device.close();
        HeldFiles held;
        for (int i = 0; i < big_processes; ++i) {
            const bool holds = big_one_holds_it && i == big_processes - 1;
            QVERIFY(held.Start(kFiles, holds ? camera : QString()));
        }
        if (small_one_holds_it) QVERIFY(held.Start(10, camera));
        for (const pid_t pid : held.pids) {
            QVERIFY(QFile::link(QStringLiteral("/proc/%1").arg(pid),
                                listed.filePath(QString::number(pid))));
        }

        int readings = 0;
        const auto start = LookDeadline::Clock::now();
        const LookDeadline deadline =
            deadline_ms == 0
                ? NeverPassing()
                : LookDeadline::On([&] { return start + std::chrono::milliseconds(readings++); },
                                   std::chrono::milliseconds(deadline_ms));
        const CameraLook look = LookForCamera(
            {listed.path().toStdString(), dev.path().toStdString(), ::getuid(), ::getpid()},
            deadline);
        QCOMPARE(look.in_use, in_use);
        QCOMPARE(look.cut_short, cut_short);
        const std::size_t all_files = static_cast<std::size_t>(big_processes) * kFiles;
        if (deadline_ms == 0 && !in_use) QVERIFY(look.files_read >= all_files);
        if (cut_short) {
            // Stopped at the first reading past the deadline: the clock was read no more, and
            // never more files read between two readings than the scan allows itself.
            QCOMPARE(readings, deadline_ms + 1);
            QVERIFY(look.files_read <=
                    static_cast<std::size_t>(readings) * kCameraFilesPerClockLook);
            QVERIFY(look.files_read < all_files);
        }
        if (small_one_holds_it) QVERIFY(look.files_read < kFiles);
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
