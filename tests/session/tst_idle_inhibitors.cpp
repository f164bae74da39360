// SPDX-License-Identifier: GPL-3.0-or-later
// logind's list of inhibitors, long, against logind mocked on a private system bus (which
// test_idle_inhibitors.py sets up around this binary), on a clock of the test's own: read
// to its end while the look's deadline is ahead, and no further than the deadline once it
// has come.
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>
#include <chrono>
#include <optional>

#include "session/idle_inhibitors.h"

namespace {

using std::chrono::milliseconds;

constexpr int kLong = 20000;
constexpr milliseconds kDeadline{10000};  // long enough for the mock to answer

// What the mock answers: `entries` that hold nothing of ours, and the user's idle block
// first, last or nowhere.
QString ListCode(int entries, const QString& holder_at) {
    const QString holder =
        QStringLiteral(
            "[(\"idle\", \"film\", \"playing\", \"block\", dbus.UInt32(%1), dbus.UInt32(45))]")
            .arg(::getuid());
    const QString others = QStringLiteral(
                               "[(\"sleep\", \"updates\", \"installing\", \"delay\", "
                               "dbus.UInt32(0), dbus.UInt32(1))] * %1")
                               .arg(entries);
    QString list = others;
    if (holder_at == QLatin1String("first")) list = holder + " + " + others;
    if (holder_at == QLatin1String("last")) list = others + " + " + holder;
    return QStringLiteral("ret = ") + list;
}

bool MockList(const QString& code) {
    QDBusMessage add = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
    add << QStringLiteral("org.freedesktop.login1.Manager") << QStringLiteral("ListInhibitors")
        << QString() << QStringLiteral("a(ssssuu)") << code;
    return QDBusConnection::systemBus().call(add).type() == QDBusMessage::ReplyMessage;
}

}  // namespace

class IdleInhibitorsTest : public QObject {
    Q_OBJECT
private slots:
    void aLongListIsReadUntilAHolderOrTheDeadline_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("holder_at");
        // The clock once the answer is in: "frozen" before the deadline, "past" it, or
        // "stepping" a millisecond at each reading with `steps_left` readings to go.
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("steps_left");
        QTest::addColumn<std::optional<bool>>("inhibited");
        QTest::newRow("read to the end: the holder last counts")
            << kLong << "last"
            << "frozen" << 0 << std::optional<bool>(true);
        QTest::newRow("read to the end: nobody holds it")
            << kLong << "nowhere"
            << "frozen" << 0 << std::optional<bool>(false);
        QTest::newRow("the deadline past when the answer comes: no further than a first few")
            << kLong << "last"
            << "past" << 0 << std::optional<bool>();
        QTest::newRow("the deadline passing partway: read no further")
            << kLong << "last"
            << "stepping" << 50 << std::optional<bool>();
        QTest::newRow("a holder first: found before the deadline")
            << kLong << "first"
            << "stepping" << 5 << std::optional<bool>(true);
        // Another source may have taken the look's time: a short list costs next to nothing.
        QTest::newRow("a short list, the deadline past: read whole")
            << 3 << "last"
            << "past" << 0 << std::optional<bool>(true);
    }
    void aLongListIsReadUntilAHolderOrTheDeadline() {
        QFETCH(int, entries);
        QFETCH(QString, holder_at);
        QFETCH(QString, clock);
        QFETCH(int, steps_left);
        QFETCH(std::optional<bool>, inhibited);
        QVERIFY(QDBusConnection::systemBus().isConnected());
        QVERIFY(MockList(ListCode(entries, holder_at)));

        const auto start = LookDeadline::Clock::now();
        milliseconds offset{0};
        bool stepping = false;
        int steps = 0;
        const LookDeadline deadline = LookDeadline::On(
            [&] { return start + offset + milliseconds(stepping ? ++steps : 0); }, kDeadline);
        IdleInhibitors inhibitors;
        inhibitors.Ask(QDBusConnection::sessionBus(), QDBusConnection::systemBus(), deadline);
        if (clock == QLatin1String("past")) offset = kDeadline;
        if (clock == QLatin1String("stepping")) {
            offset = kDeadline - milliseconds(steps_left);
            stepping = true;
        }
        QString answered;
        odp::LookTrouble trouble;
        QCOMPARE(inhibitors.Answer(answered, trouble), inhibited);

        QVERIFY(trouble.wrong_answers.empty());
        const bool cut_short = !inhibited.has_value();
        QCOMPARE(answered.contains(QLatin1String("login1.ListInhibitors")), !cut_short);
        QCOMPARE(trouble.cut_short.size(), cut_short ? 1u : 0u);
        if (cut_short) {
            QCOMPARE(trouble.cut_short.front(), "org.freedesktop.login1.Manager.ListInhibitors");
        }
        // Stopped at the first reading past the deadline, and not one reading later.
        if (cut_short && stepping) QCOMPARE(steps, steps_left);
        if (inhibited && stepping) QVERIFY(steps < steps_left);
    }
};

QTEST_GUILESS_MAIN(IdleInhibitorsTest)
#include "tst_idle_inhibitors.moc"
