// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window against the distribution's own systemd user manager, which
// test_real_systemd.py runs privately for a throwaway user with the units installed in that
// user's ~/.config/systemd/user. The functions run in the order given, one after the other on
// the same manager; at each step the window's line must be the one that what systemctl
// --user says gives, and the manager's own figures must be those of the drop-in.
#include <QCheckBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>

#include "core/files/user_files.h"
#include "core/schedule/schedule_window_form.h"
#include "core/schedule/timer_control.h"
#include "gui/settings_window/settings_window.h"
#include "gui_test.h"
#include "session/systemd_manager.h"

namespace {

const QString kTimer = QStringLiteral("odpocnik.timer");
const QString kService = QStringLiteral("odpocnik.service");
constexpr qint64 kMinuteUs = 60'000'000;
constexpr int kManagerWaitMs = 20'000;  // a real manager under a loaded machine

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    // Times in UTC, to be read back here whatever the machine's zone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(30'000)) return QStringLiteral("(no answer)");
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Systemctl(const QStringList& args) {
    return Run(QStringLiteral("systemctl"),
               QStringList{QStringLiteral("--user"), QStringLiteral("--no-pager")} + args);
}

QString Show(const QString& unit, const QString& property) {
    return Systemctl({QStringLiteral("show"), unit, QStringLiteral("--property=") + property,
                      QStringLiteral("--value")})
        .trimmed();
}

bool Running(const QString& active_state) {
    return active_state == QLatin1String("active") || active_state == QLatin1String("activating") ||
           active_state == QLatin1String("reloading");
}

qint64 MonotonicUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

std::string NextBreakAt(qint64 seconds_since_epoch) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds_since_epoch);
    return odp::NextBreakText(int(QDate::currentDate().daysTo(when.date())), when.date().day(),
                              when.date().month(), when.time().hour(), when.time().minute());
}

// The lines the window may show for what systemctl says now: the state from `show`, the
// next elapse from `list-timers` ("Sat 2027-01-02 16:27:38 UTC 19min left …", or "-"; a
// second either side, as the two turn the monotonic time into the wall clock's a moment
// apart).
QSet<QString> ManagerLines(bool saved) {
    odp::TimerFacts facts;
    facts.enabled = Show(kTimer, QStringLiteral("UnitFileState")).startsWith("enabled");
    facts.active = Running(Show(kTimer, QStringLiteral("ActiveState")));
    facts.break_open = Running(Show(kService, QStringLiteral("ActiveState")));
    const QStringList listed = Systemctl({QStringLiteral("list-timers"), QStringLiteral("--all"),
                                          QStringLiteral("--no-legend"), kTimer})
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<std::string> next{std::string()};
    if (listed.size() > 3 && listed[3] == QLatin1String("UTC")) {
        QDateTime at = QDateTime::fromString(listed[1] + QLatin1Char(' ') + listed[2],
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        at.setTimeZone(QTimeZone::utc());
        const qint64 seconds = at.toSecsSinceEpoch();
        next = {NextBreakAt(seconds - 1), NextBreakAt(seconds), NextBreakAt(seconds + 1)};
    }
    QSet<QString> lines;
    for (const std::string& next_break : next) {
        const QString line = Utf8(odp::TimerStateText(facts, next_break));
        lines << (saved ? Utf8(odp::kSavedText) + QLatin1Char(' ') + line : line);
    }
    return lines;
}

QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.systemd1"),
                                                       path, interface, method);
    call.setArguments(args);
    return QDBusConnection::sessionBus().call(call);
}

QVariant TimerProperty(const QString& name) {
    const QDBusMessage load = Call(QStringLiteral("/org/freedesktop/systemd1"),
                                   QStringLiteral("org.freedesktop.systemd1.Manager"),
                                   QStringLiteral("LoadUnit"), {kTimer});
    const QString path = load.arguments().value(0).value<QDBusObjectPath>().path();
    const QDBusMessage reply =
        Call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.freedesktop.systemd1.Timer"), name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

// The manager's TimersMonotonic: each trigger's name and value in microseconds.
QList<std::pair<QString, qulonglong>> TimersMonotonic() {
    QList<std::pair<QString, qulonglong>> triggers;
    const auto argument = TimerProperty(QStringLiteral("TimersMonotonic")).value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString base;
        qulonglong value = 0;
        qulonglong next = 0;
        argument.beginStructure();
        argument >> base >> value >> next;
        argument.endStructure();
        triggers.append({base, value});
    }
    argument.endArray();
    return triggers;
}

QString Describe(const QList<std::pair<QString, qulonglong>>& triggers) {
    QStringList parts;
    for (const auto& [base, value] : triggers)
        parts << base + QLatin1Char('=') + QString::number(value);
    return parts.join(QStringLiteral(", "));
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// How many breaks the service began: each scheduled start says so on its standard error,
// which the test's drop-in sends to this file.
int BreaksBegun() {
    QFile log(qEnvironmentVariable("ODP_SERVICE_LOG"));
    if (!log.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromUtf8(log.readAll()).count(QStringLiteral("přestávka začíná")));
}

// Polls the condition while the events run, for at most `ms` of real time (QTRY counts only
// its own pauses, and each look here asks systemctl).
bool WaitFor(const std::function<bool()>& condition, int ms = kManagerWaitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(50);
    }
    return true;
}

}  // namespace

class TestScheduleRealManager : public GuiTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theManagerReadsTheDropInsAsTheWindowDoes();
    void switchingOnCountsTheIntervalFromTheSave();
    void aNewIntervalCountsFromTheSaveAndBringsNoBreak();
    void switchingOffStopsAndDisables();
    void aBreakComesAndTheNextIntervalCountsFromItsEnd();

private:
    SettingsWindow& Open();
    // Saves and waits for the window to say what the manager says; `before`: the monotonic
    // time before the save.
    void SaveAndWait(SettingsWindow& dialog, qint64* before = nullptr);
    void ExpectOnlyInterval(qulonglong interval_us, qint64 from_us, qint64 to_us);

    std::string drop_in_dir_;
    std::unique_ptr<SystemdManager> manager_;
    std::unique_ptr<SettingsWindow> dialog_;
};

void TestScheduleRealManager::init() {
    drop_in_dir_ = odp::TimerDropInDir(odp::UserEnvironment::FromProcess());
    QVERIFY(!drop_in_dir_.empty());
}

void TestScheduleRealManager::cleanup() {
    dialog_.reset();
    manager_.reset();
}

SettingsWindow& TestScheduleRealManager::Open() {
    const odp::UserEnvironment env = odp::UserEnvironment::FromProcess();
    const auto user = odp::PerUserPaths(env);
    manager_ = std::make_unique<SystemdManager>(QDBusConnection::sessionBus());
    dialog_ = std::make_unique<SettingsWindow>(
        *manager_,
        SettingsWindowPaths{user->settings_file, user->data_dir, drop_in_dir_, user->data_dir});
    dialog_->show();
    return *dialog_;
}

void TestScheduleRealManager::SaveAndWait(SettingsWindow& dialog, qint64* before) {
    if (before) *before = MonotonicUs();
    dialog.SaveButton->click();
    QVERIFY2(WaitFor([&] { return ManagerLines(true).contains(dialog.Status->text()); }),
             qPrintable(dialog.Status->text() + QStringLiteral(" / ") +
                        QStringList(ManagerLines(true).values()).join(QStringLiteral(" | "))));
}

// The manager has one trigger, the interval counted from the timer's start, and the next
// elapse one interval after a moment between the two given.
void TestScheduleRealManager::ExpectOnlyInterval(qulonglong interval_us, qint64 from_us,
                                                 qint64 to_us) {
    const auto triggers = TimersMonotonic();
    QVERIFY2(triggers.size() == 1 && triggers[0].first == QLatin1String("OnActiveUSec") &&
                 triggers[0].second == interval_us,
             qPrintable(Describe(triggers)));
    const qint64 next =
        qint64(TimerProperty(QStringLiteral("NextElapseUSecMonotonic")).toULongLong());
    QVERIFY2(next >= from_us + qint64(interval_us) && next <= to_us + qint64(interval_us),
             qPrintable(QStringLiteral("next elapse %1 s after the save, interval %2 s")
                            .arg(double(next - from_us) / 1e6)
                            .arg(double(interval_us) / 1e6)));
}

// Drop-ins as a user might leave them: the window's reading of each is the manager's.
void TestScheduleRealManager::theManagerReadsTheDropInsAsTheWindowDoes() {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {odp::TimerDropInText(75)},
        {"[Timer]\nOnActiveSec=\nOnActiveSec=50min\nOnUnitInactiveSec=\nOnUnitInactiveSec=50min\n"},
        {"[Timer]\nOnActiveSec=90min\n"},
        {"[Timer]\nOnCalendar=\nOnActiveSec=20min\n"},
        {"[Timer]\nOnActiveSec=\nOnActiveSec=20min\nOnUnitInactiveSec=30min\n"},
        {"[Timer]\nOnActiveSec=\nOnActiveSec=1h 30min\n", odp::TimerDropInText(40)},
        {"[Timer]\nOnActiveSec=\n"},
    };
    QVERIFY(QDir().mkpath(QString::fromStdString(drop_in_dir_)));
    for (const auto& texts : cases) {
        QDir(QString::fromStdString(drop_in_dir_)).removeRecursively();
        QVERIFY(QDir().mkpath(QString::fromStdString(drop_in_dir_)));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Write(drop_in_dir_ + "/" + std::to_string(i) + ".conf", texts[i]);
        }
        Systemctl({QStringLiteral("daemon-reload")});
        // The interval: the earliest of the triggers, when all count from the timer's start.
        const auto triggers = TimersMonotonic();
        std::optional<qulonglong> earliest;
        for (const auto& [base, value] : triggers) {
            if (base != QLatin1String("OnActiveUSec")) {
                earliest.reset();
                break;
            }
            earliest = earliest ? std::min(*earliest, value) : value;
        }
        if (earliest && *earliest % kMinuteUs != 0) earliest.reset();
        const auto minutes = odp::CurrentIntervalMinutes(drop_in_dir_);
        const QString name = QString::fromStdString(texts.empty() ? "none" : texts.back());
        QVERIFY2(earliest.has_value() == minutes.has_value(),
                 qPrintable(name + ": " + Describe(triggers)));
        if (minutes) QCOMPARE(*earliest, qulonglong(*minutes) * kMinuteUs);
    }
    QDir(QString::fromStdString(drop_in_dir_)).removeRecursively();
    Systemctl({QStringLiteral("daemon-reload")});
}

void TestScheduleRealManager::switchingOnCountsTheIntervalFromTheSave() {
    SettingsWindow& dialog = Open();
    QVERIFY(WaitFor([&] { return dialog.ScheduleOn->isEnabled(); }));
    QVERIFY(ManagerLines(false).contains(dialog.Status->text()));
    QCOMPARE(dialog.Status->text(), Utf8(odp::kScheduleOffText));
    dialog.ScheduleOn->setChecked(true);
    qint64 saved = 0;
    SaveAndWait(dialog, &saved);
    if (QTest::currentTestFailed()) return;
    QVERIFY(dialog.Status->text().contains(QStringLiteral("Příští přestávka: ")));
    QVERIFY(dialog.ScheduleOn->isChecked());
    QCOMPARE(Show(kTimer, QStringLiteral("UnitFileState")), QStringLiteral("enabled"));
    ExpectOnlyInterval(50 * kMinuteUs, saved, MonotonicUs());
    // The interval did not change: the unit's own, no drop-in.
    QVERIFY(!QFile::exists(QString::fromStdString(drop_in_dir_ + "/rozvrh.conf")));
}

void TestScheduleRealManager::aNewIntervalCountsFromTheSaveAndBringsNoBreak() {
    SettingsWindow& dialog = Open();
    QVERIFY(WaitFor([&] { return dialog.ScheduleOn->isEnabled(); }));
    QVERIFY(dialog.ScheduleOn->isChecked());
    QVERIFY(ManagerLines(false).contains(dialog.Status->text()));
    dialog.Interval->setText(QStringLiteral("10"));
    qint64 saved = 0;
    SaveAndWait(dialog, &saved);
    if (QTest::currentTestFailed()) return;
    QVERIFY(dialog.Status->text().contains(QStringLiteral("Příští přestávka: ")));
    ExpectOnlyInterval(10 * kMinuteUs, saved, MonotonicUs());
    QCOMPARE(Show(kTimer, QStringLiteral("Description")),
             QStringLiteral("Odpočník: přestávka každých 10 minut"));
    // No break was started by the save: the service has never run.
    QCOMPARE(Show(kService, QStringLiteral("ExecMainStartTimestampMonotonic")),
             QStringLiteral("0"));
    QCOMPARE(Show(kService, QStringLiteral("ActiveState")), QStringLiteral("inactive"));
}

void TestScheduleRealManager::switchingOffStopsAndDisables() {
    SettingsWindow& dialog = Open();
    QVERIFY(WaitFor([&] { return dialog.ScheduleOn->isEnabled(); }));
    QCOMPARE(dialog.Interval->text(), QStringLiteral("10"));
    dialog.ScheduleOn->setChecked(false);
    SaveAndWait(dialog);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(dialog.Status->text(),
             Utf8(odp::kSavedText) + QLatin1Char(' ') + Utf8(odp::kScheduleOffText));
    QCOMPARE(Show(kTimer, QStringLiteral("UnitFileState")), QStringLiteral("disabled"));
    QCOMPARE(Show(kTimer, QStringLiteral("ActiveState")), QStringLiteral("inactive"));
    QVERIFY(!dialog.ScheduleOn->isChecked());
}

// The test's own drop-in after the window's makes the timer elapse in seconds; the window,
// left open, follows the break the timer starts, the next interval counts from its end, and
// a new one saved after it from the save.
void TestScheduleRealManager::aBreakComesAndTheNextIntervalCountsFromItsEnd() {
    const std::string fast = drop_in_dir_ + "/zz-test.conf";
    Write(fast, "[Timer]\nOnActiveSec=\nOnActiveSec=3s\n");
    Systemctl({QStringLiteral("daemon-reload")});
    SettingsWindow& dialog = Open();
    QVERIFY(WaitFor([&] { return dialog.ScheduleOn->isEnabled(); }));
    dialog.ScheduleOn->setChecked(true);
    dialog.SaveButton->click();
    QVERIFY(WaitFor([] { return Show(kService, QStringLiteral("ActiveState")) == "active"; }));
    const QString pid = Show(kService, QStringLiteral("MainPID"));
    const auto break_windows = [&pid] {
        return Run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), pid})
            .trimmed();
    };
    QVERIFY2(WaitFor([&] { return !break_windows().isEmpty(); }), qPrintable(pid));
    QVERIFY2(WaitFor([&] { return ManagerLines(true).contains(dialog.Status->text()); }),
             qPrintable(dialog.Status->text()));
    QCOMPARE(dialog.Status->text(),
             Utf8(odp::kSavedText) + QLatin1Char(' ') + Utf8(odp::kBreakOpenText));

    // A longer interval while the break runs, then its end: the timer counts from there.
    Write(fast, "[Timer]\nOnActiveSec=\nOnActiveSec=1h\n");
    Systemctl({QStringLiteral("daemon-reload")});
    const qint64 ending = MonotonicUs();
    Systemctl({QStringLiteral("stop"), kService});
    QVERIFY2(WaitFor([&] {
                 return dialog.Status->text().contains(QStringLiteral("Příští přestávka: ")) &&
                        ManagerLines(true).contains(dialog.Status->text());
             }),
             qPrintable(dialog.Status->text()));
    ExpectOnlyInterval(60 * kMinuteUs, ending, MonotonicUs());
    QCOMPARE(break_windows(), QString());

    // Just after a break, a new interval counts from the save, not from the break's end,
    // and brings no break at once.
    QFile::remove(QString::fromStdString(fast));
    QCOMPARE(BreaksBegun(), 1);
    dialog.Interval->setText(QStringLiteral("20"));
    qint64 saved = 0;
    SaveAndWait(dialog, &saved);
    if (QTest::currentTestFailed()) return;
    ExpectOnlyInterval(20 * kMinuteUs, saved, MonotonicUs());
    QCOMPARE(BreaksBegun(), 1);
    QCOMPARE(Show(kService, QStringLiteral("ActiveState")), QStringLiteral("inactive"));

    dialog.ScheduleOn->setChecked(false);
    SaveAndWait(dialog);
    QCOMPARE(Show(kTimer, QStringLiteral("ActiveState")), QStringLiteral("inactive"));
}

QTEST_MAIN(TestScheduleRealManager)
#include "tst_schedule_real_manager.moc"
