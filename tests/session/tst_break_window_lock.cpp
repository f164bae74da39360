// SPDX-License-Identifier: GPL-3.0-or-later
// The lock that tells a scheduled start a break window is open lives only in a runtime
// folder of the user's own, on a regular file of the user's: nothing another user put there
// may hold a scheduled start back or end it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <future>

#include "gui_test.h"
#include "session/break_window_lock.h"

namespace {

constexpr uid_t kSomeoneElse = 65534;  // nobody

// Points XDG_RUNTIME_DIR at `folder` while it lives.
class ScopedRuntimeDir {
public:
    explicit ScopedRuntimeDir(const QString& folder) : old_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", folder.toLocal8Bit());
    }
    ~ScopedRuntimeDir() { qputenv("XDG_RUNTIME_DIR", old_); }
    ScopedRuntimeDir(const ScopedRuntimeDir&) = delete;
    ScopedRuntimeDir& operator=(const ScopedRuntimeDir&) = delete;

private:
    QByteArray old_;
};

// Runs `look` on a thread of its own; when it has not returned after a generous while, it
// is stuck opening the FIFO at `fifo`, and a writer lets it go so that the test can fail.
bool ReturnsWithoutWaiting(const std::function<void()>& look, const std::string& fifo) {
    auto done = std::async(std::launch::async, look);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    done.wait();
    if (writer >= 0) ::close(writer);
    return false;
}

}  // namespace

class BreakWindowLockTest : public GuiTest {
    Q_OBJECT
private slots:
    void onlyTheUsersOwnPrivateFolderIsUsed_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("used");
        QTest::newRow("0700, own") << 0700 << false << true;
        QTest::newRow("0750") << 0750 << false << false;
        QTest::newRow("0777") << 0777 << false << false;
        QTest::newRow("1777, like /tmp") << 01777 << false << false;
        QTest::newRow("0700, someone else's") << 0700 << true << false;
    }
    void onlyTheUsersOwnPrivateFolderIsUsed() {
        QFETCH(int, mode);
        QFETCH(bool, others);
        QFETCH(bool, used);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        QCOMPARE(::chmod(folder.c_str(), static_cast<mode_t>(mode)), 0);
        if (others && ::chown(folder.c_str(), kSomeoneElse, kSomeoneElse) != 0) {
            QSKIP("only root can give a folder away");
        }
        const ScopedRuntimeDir runtime(dir.path());
        const std::string path = BreakWindowLockPath();
        if (!used) {
            QCOMPARE(path, std::string());
            return;
        }
        QCOMPARE(path, folder + "/odpocnik.lock");
        QVERIFY(!BreakWindowOpen(path));
        HoldBreakWindowLock(path);
        QVERIFY(BreakWindowOpen(path));
    }

    // Opening a FIFO waits for a writer that never comes; the look must not.
    void aFifoNeverHoldsTheStartBack() {
        QTemporaryDir dir;
        const ScopedRuntimeDir runtime(dir.path());
        const std::string path = BreakWindowLockPath();
        QVERIFY(!path.empty());
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        bool open = true;
        QVERIFY(ReturnsWithoutWaiting([&] { open = BreakWindowOpen(path); }, path));
        QVERIFY(!open);
        QVERIFY(ReturnsWithoutWaiting([&] { HoldBreakWindowLock(path); }, path));
    }

    // A link is not followed: not to a file locked by someone, nor to a file it would create.
    void aLinkIsNotFollowed() {
        QTemporaryDir dir;
        const ScopedRuntimeDir runtime(dir.path());
        const std::string path = BreakWindowLockPath();
        const std::string target = dir.filePath(QStringLiteral("target")).toStdString();
        QCOMPARE(::symlink(target.c_str(), path.c_str()), 0);
        HoldBreakWindowLock(path);
        QVERIFY(::access(target.c_str(), F_OK) != 0);

        const int fd = ::open(target.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_SH), 0);
        QVERIFY(!BreakWindowOpen(path));
        ::close(fd);
    }

    // Another user's file in the folder, with a shared lock on it: no window of ours.
    void anotherUsersFileIsNotTheLock() {
        QTemporaryDir dir;
        const ScopedRuntimeDir runtime(dir.path());
        const std::string path = BreakWindowLockPath();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        if (::fchown(fd, kSomeoneElse, kSomeoneElse) != 0) {
            ::close(fd);
            QSKIP("only root can give a file away");
        }
        QCOMPARE(::flock(fd, LOCK_SH), 0);
        QVERIFY(!BreakWindowOpen(path));
        ::close(fd);
    }
};

QTEST_MAIN(BreakWindowLockTest)
#include "tst_break_window_lock.moc"
