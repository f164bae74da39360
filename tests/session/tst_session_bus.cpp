// SPDX-License-Identifier: GPL-3.0-or-later
// When the program names an unreachable session bus in place of letting libdbus start one:
// only when the environment names none and none listens in the runtime folder.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "gui_test.h"
#include "session/session_bus.h"

namespace {

// A listening socket at `path` while it lives, as a running bus has.
class ListeningSocket {
public:
    explicit ListeningSocket(const QByteArray& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        // Listening is tried only once the bind has succeeded. A failed socket() needs no check of
        // its own: bind on -1 fails too, and Bound() stays false.
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 ::listen(fd_, 1) == 0;
    }
    ~ListeningSocket() { ::close(fd_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool Bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

}  // namespace

class SessionBusTest : public GuiTest {
    Q_OBJECT
private slots:
    void overrideOnlyWhereNoBusCanBeFound() {
        QTemporaryDir with_bus, with_file, empty;
        // Declared after the folders, the socket is closed before its folder is removed, and it
        // listens through the whole table of cases.
        const ListeningSocket bus(QFile::encodeName(with_bus.filePath(QStringLiteral("bus"))));
        QVERIFY(bus.Bound());
        QFile file(with_file.filePath(QStringLiteral("bus")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The table holds bare pointers into these arrays, so they have to outlive it; constData()
        // of a temporary would dangle.
        const QByteArray bus_dir = QFile::encodeName(with_bus.path());
        const QByteArray file_dir = QFile::encodeName(with_file.path());
        const QByteArray empty_dir = QFile::encodeName(empty.path());
        struct Case {
            const char* name;
            // nullptr stands for a variable that is not set, "" for one set to nothing; the cases
            // expect both to count as naming no bus.
            const char* address;
            const char* runtime_dir;
            bool overridden;
        };
        const Case cases[] = {
            {"the environment names a bus", "unix:path=/run/user/1000/bus", nullptr, false},
            {"and the runtime folder has none", "unix:path=/x", empty_dir.constData(), false},
            {"a bus in the runtime folder", nullptr, bus_dir.constData(), false},
            {"an empty variable, a bus in the runtime folder", "", bus_dir.constData(), false},
            {"a file where the bus would be", nullptr, file_dir.constData(), true},
            {"an empty runtime folder", nullptr, empty_dir.constData(), true},
            {"no runtime folder", "", "", true},
            {"nothing at all", nullptr, nullptr, true},
        };
        for (const Case& c : cases) {
            const std::string address = SessionBusAddressOverride(c.address, c.runtime_dir);
            // An empty result means no override, so the two sides differ exactly when the outcome
            // is the expected one: an empty address with overridden false gives true != false.
            QVERIFY2(address.empty() != c.overridden, c.name);
            // rfind from position 0 can match only at the start. /dev/null is not a folder, so no
            // socket can exist below it and connecting to such an address fails.
            if (c.overridden) QVERIFY2(address.rfind("unix:path=/dev/null/", 0) == 0, c.name);
        }
    }
};

QTEST_MAIN(SessionBusTest)
#include "tst_session_bus.moc"
