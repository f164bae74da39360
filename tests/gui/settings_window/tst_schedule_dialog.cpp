// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window against a mock of the user's service manager on a private session
// bus, which test_schedule_dialog.py beside it sets up (it runs noManager with no manager
// on the bus). Each test has its own home; the mock's calls are read back over the bus.
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <tuple>

#include "core/schedule/timer_control.h"
#include "gui/settings_window/settings_window.h"
#include "gui_test.h"
#include "session/systemd_manager.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kUnitPath = QStringLiteral("/org/freedesktop/systemd1/unit/odpocnik_timer");
const QString kServicePath = QStringLiteral("/org/freedesktop/systemd1/unit/odpocnik_service");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
// The calls that change something at the manager. Steps() keeps only these, so the lists in the
// tests do not depend on how often the window reads properties.
const QStringList kManagerSteps{
    QStringLiteral("Reload"),           QStringLiteral("EnableUnitFiles"),
    QStringLiteral("DisableUnitFiles"), QStringLiteral("StartUnit"),
    QStringLiteral("RestartUnit"),      QStringLiteral("StopUnit")};

// Calls the control interface of the mock on the given object and waits for the answer. An error
// is only logged here; the test then fails at the check that relied on the call.
QDBusMessage Mock(const QString& path, const QString& method, const QVariantList& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kMock, method);
    call.setArguments(args);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) qWarning() << reply.errorMessage();
    return reply;
}

// The steps the manager was asked for, in order.
QStringList Steps() {
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        kService, kManagerPath, QStringLiteral("cz.odpocnik.Test"), QStringLiteral("CallNames")));
    QStringList steps;
    // The mock returns the names of all calls since the last ClearCalls, oldest first, and the
    // filter keeps that order.
    for (const QString& name : reply.arguments().value(0).toStringList()) {
        if (kManagerSteps.contains(name)) steps << name;
    }
    return steps;
}

// Sets the two independent states of the timer unit: whether it is enabled, and whether it is
// running now. UpdateProperties also sends the change signal, so a window that is already open
// hears of it.
void SetUnit(const QString& file_state, const QString& active_state) {
    Mock(kUnitPath, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.systemd1.Unit"),
          QVariantMap{{QStringLiteral("UnitFileState"), file_state},
                      {QStringLiteral("ActiveState"), active_state}}});
}

// The clock by which systemd gives a timer's next monotonic elapse, in microseconds. For example,
// 12 s and 345,678,900 ns give 12,345,678. The seconds are widened before the multiplication.
qulonglong MonotonicUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qulonglong(now.tv_sec) * 1'000'000 + qulonglong(now.tv_nsec) / 1000;
}

// Opened as binary so that the CR LF line ends and the single-byte accents are compared as they
// are. A missing file reads as an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Write(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement and can be read in the next one. The folder must already exist.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes E9, ED and E1 are accented letters of windows-1250 and not valid UTF-8 here. Together
// with the comment line and the path they show that a save changes only the values it has to and
// keeps the rest byte for byte.
const std::string kSettings =
    "; M\xe9 nastaven\xed\r\n[Systemove]\r\ncesta=/tmp/d\xe1ta/\r\n[Limity]\r\nprestavka=120\r\n";

}  // namespace

// QtTest calls init() before each test, which gives it a new home and puts the mock back in its
// first state. A test then sets the unit states it needs, calls Open() and waits until the switch
// is enabled, the sign that the manager has answered. After a save it compares the calls the mock
// received, the files on disk and the status text.
class TestSettingsWindow : public GuiTest {
    Q_OBJECT
private slots:
    void init();
    void switchingOnWritesTheIntervalThenEnablesReloadsAndStarts();
    void aNewIntervalStopsReloadsAndStartsARunningTimer();
    void switchingOffStopsAndDisables();
    void anErrorOfTheManagerIsShownWithItsText();
    void aFieldOutsideItsLimitsWritesNothing();
    void theWindowFollowsWhatTheManagerSays();
    void noManager();
    void theUnitsWithTheDropInPassVerification();

private:
    SettingsWindow& Open();
    void ResetMock();

    // Members are destroyed from the last to the first: the dialog goes before the manager it was
    // given, and the folder goes after both.
    std::unique_ptr<QTemporaryDir> home_;
    std::string settings_, drop_in_dir_;
    std::unique_ptr<SystemdManager> manager_;
    std::unique_ptr<SettingsWindow> dialog_;
};

void TestSettingsWindow::init() {
    // The window of the previous test still stands on that test's manager and folder, so it has to
    // go before the folder is replaced.
    dialog_.reset();
    home_ = std::make_unique<QTemporaryDir>();
    const std::string home = home_->path().toStdString();
    settings_ = home + "/odpocnik.INI";
    // Only the path is set. No folder is made here, so a test can prove that nothing was written
    // by checking that it does not exist.
    drop_in_dir_ = home + "/systemd/user/odpocnik.timer.d";
    Write(settings_, kSettings);
    // These two run without the mock, so there is nothing to reset. The names are compared as
    // text: a renamed test has to be renamed here too.
    if (QTest::currentTestFunction() != QLatin1String("noManager") &&
        QTest::currentTestFunction() != QLatin1String("theUnitsWithTheDropInPassVerification")) {
        ResetMock();
    }
}

void TestSettingsWindow::ResetMock() {
    // The mock outlives the single test, so both its list of calls and its properties would
    // otherwise carry over to the next one.
    Mock(kManagerPath, QStringLiteral("ClearCalls"));
    SetUnit(QStringLiteral("disabled"), QStringLiteral("inactive"));
    Mock(kServicePath, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.systemd1.Unit"),
          QVariantMap{{QStringLiteral("ActiveState"), QStringLiteral("inactive")}}});
    // The next break lies 20 minutes ahead on the monotonic clock, 1,200,000,000 microseconds from
    // now, and the realtime value of 0 leaves that as the only time given.
    Mock(kUnitPath, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.systemd1.Timer"),
          QVariantMap{{QStringLiteral("NextElapseUSecRealtime"), qulonglong(0)},
                      {QStringLiteral("NextElapseUSecMonotonic"),
                       MonotonicUs() + qulonglong(20) * 60 * 1'000'000}}});
}

// Returns as soon as the window is shown, before the manager's answer is in, so callers wait for
// the switch or the status. Meant for one call in a test: assigning manager_ destroys the old
// manager, and an earlier dialog would still be using it.
SettingsWindow& TestSettingsWindow::Open() {
    manager_ = std::make_unique<SystemdManager>(QDBusConnection::sessionBus());
    dialog_ = std::make_unique<SettingsWindow>(
        *manager_, SettingsWindowPaths{settings_, home_->path().toStdString() + "/data/",
                                       drop_in_dir_, home_->path().toStdString() + "/data/"});
    dialog_->show();
    return *dialog_;
}

void TestSettingsWindow::switchingOnWritesTheIntervalThenEnablesReloadsAndStarts() {
    SettingsWindow& dialog = Open();
    QTRY_VERIFY(dialog.ScheduleOn->isEnabled());
    QCOMPARE(dialog.Status->text(), QStringLiteral("Rozvrh je vypnutý"));
    QVERIFY(!dialog.ScheduleOn->isChecked());
    // The new home has no drop-in yet, so this is the interval shown without one.
    QCOMPARE(dialog.Interval->text(), QStringLiteral("50"));
    dialog.ScheduleOn->setChecked(true);
    dialog.Interval->setText(QStringLiteral("30"));
    dialog.SaveButton->click();
    // The calls go over the bus after click() has returned, so the list is awaited. Enabling comes
    // first, and the reload has to come before the start, so that the timer starts with the new
    // interval.
    QTRY_COMPARE(Steps(), (QStringList{QStringLiteral("EnableUnitFiles"), QStringLiteral("Reload"),
                                       QStringLiteral("StartUnit")}));
    QCOMPARE(Read(drop_in_dir_ + "/rozvrh.conf"), odp::TimerDropInText(30));
    QTRY_VERIFY(dialog.Status->text().contains(QStringLiteral("Příští přestávka: ")));
    // Twenty minutes from now, as the timer's monotonic time says.
    const QDateTime in_twenty = QDateTime::currentDateTime().addSecs(qint64{20} * 60);
    // The time was fixed in init(), a little before this line, and a minute may have turned in
    // between. Set at 10:04:59 and checked at 10:05:01, the window shows 10:24 while in_twenty
    // says 10:25, so the minute before is accepted too.
    QVERIFY2(
        dialog.Status->text().contains(in_twenty.toString(QStringLiteral("H:mm"))) ||
            dialog.Status->text().contains(in_twenty.addSecs(-60).toString(QStringLiteral("H:mm"))),
        qPrintable(dialog.Status->text()));
    QVERIFY(dialog.ScheduleOn->isChecked());
    // The settings file had nothing to change.
    QCOMPARE(Read(settings_), kSettings);
}

void TestSettingsWindow::aNewIntervalStopsReloadsAndStartsARunningTimer() {
    // Set before the window opens, so that it starts out with a running timer.
    SetUnit(QStringLiteral("enabled"), QStringLiteral("active"));
    SettingsWindow& dialog = Open();
    QTRY_VERIFY(dialog.ScheduleOn->isEnabled());
    QVERIFY(dialog.ScheduleOn->isChecked());
    dialog.Interval->setText(QStringLiteral("75"));
    dialog.BreakLength->setText(QStringLiteral("3:30"));
    dialog.WaitDuringCall->setChecked(false);
    dialog.SaveButton->click();
    // The unit is already enabled, so EnableUnitFiles must not appear. The timer is stopped first
    // and started again only after the reload, so it runs with the new interval.
    QTRY_COMPARE(Steps(), (QStringList{QStringLiteral("StopUnit"), QStringLiteral("Reload"),
                                       QStringLiteral("StartUnit")}));
    QCOMPARE(odp::CurrentIntervalMinutes(drop_in_dir_), 75);
    // 3:30 is stored in seconds: 3 * 60 + 30 = 210. The value is replaced in its place, while the
    // section that did not exist is added at the end after an empty line, with CR LF as in the
    // rest of the file.
    QCOMPARE(Read(settings_),
             "; M\xe9 nastaven\xed\r\n[Systemove]\r\ncesta=/tmp/d\xe1ta/\r\n[Limity]\r\n"
             "prestavka=210\r\n\r\n[Rozvrh]\r\ncekat_pri_hovoru=0\r\n");
    QTRY_VERIFY(dialog.Status->text().startsWith(QStringLiteral("Nastavení je uložené. Příští")));
    // Saving again without a change asks the manager for nothing.
    Mock(kManagerPath, QStringLiteral("ClearCalls"));
    dialog.SaveButton->click();
    // The button is enabled again when the save is over; only then does an empty list of steps
    // mean anything.
    QTRY_VERIFY(dialog.SaveButton->isEnabled());
    QCOMPARE(Steps(), QStringList{});
}

void TestSettingsWindow::switchingOffStopsAndDisables() {
    SetUnit(QStringLiteral("enabled"), QStringLiteral("active"));
    SettingsWindow& dialog = Open();
    QTRY_VERIFY(dialog.ScheduleOn->isEnabled());
    dialog.ScheduleOn->setChecked(false);
    dialog.SaveButton->click();
    // The running timer is stopped before its unit is disabled, and the reload comes last.
    QTRY_COMPARE(Steps(),
                 (QStringList{QStringLiteral("StopUnit"), QStringLiteral("DisableUnitFiles"),
                              QStringLiteral("Reload")}));
    QTRY_COMPARE(dialog.Status->text(), QStringLiteral("Nastavení je uložené. Rozvrh je vypnutý"));
    // The interval was not touched, so switching off leaves no drop-in behind.
    QVERIFY(!QFile::exists(QString::fromStdString(drop_in_dir_)));
}

void TestSettingsWindow::anErrorOfTheManagerIsShownWithItsText() {
    // The first four arguments of the mock's AddMethod: interface, name, and the D-Bus signatures
    // of the input and the result. Both calls below add the body as the fifth, so the replacement
    // and the restored method keep the same signature.
    const QVariantList enable{QStringLiteral("org.freedesktop.systemd1.Manager"),
                              QStringLiteral("EnableUnitFiles"), QStringLiteral("asbb"),
                              QStringLiteral("ba(sss)")};
    // Replaces the mock's method by one that raises an error, which reaches the window as a D-Bus
    // error with this name and text.
    Mock(kManagerPath, QStringLiteral("AddMethod"),
         enable + QVariantList{QStringLiteral(
                      "raise dbus.exceptions.DBusException('Unit file odpocnik.timer does not "
                      "exist.', name='org.freedesktop.systemd1.NoSuchUnit')")});
    SettingsWindow& dialog = Open();
    QTRY_VERIFY(dialog.ScheduleOn->isEnabled());
    dialog.ScheduleOn->setChecked(true);
    dialog.SaveButton->click();
    QTRY_VERIFY(dialog.SaveButton->isEnabled());
    QTRY_VERIFY2(dialog.Status->text().startsWith(QStringLiteral(
                     "Správce služeb ohlásil chybu:\nUnit file odpocnik.timer does not exist.")),
                 qPrintable(dialog.Status->text()));
    // Nothing after the step that failed, and the switch shows the timer as it is.
    QTRY_VERIFY2(dialog.Status->text().endsWith(QStringLiteral("\n\nRozvrh je vypnutý")),
                 qPrintable(dialog.Status->text()));
    // The failed call itself is recorded, but Reload and StartUnit must not follow it.
    QCOMPARE(Steps(), QStringList{QStringLiteral("EnableUnitFiles")});
    QVERIFY(!dialog.ScheduleOn->isChecked());
    QVERIFY(dialog.ScheduleOn->isEnabled());
    // ClearCalls does not bring methods back, so the working body is put back here for the tests
    // that come later. It marks the timer as enabled and returns the empty answer of a successful
    // call.
    Mock(kManagerPath, QStringLiteral("AddMethod"),
         enable + QVariantList{QStringLiteral(
                      "objects[self.units['odpocnik.timer']].UpdateProperties("
                      "'org.freedesktop.systemd1.Unit', {'UnitFileState': 'enabled'}); "
                      "ret = (False, [])")});
}

void TestSettingsWindow::aFieldOutsideItsLimitsWritesNothing() {
    SettingsWindow& dialog = Open();
    QTRY_VERIFY(dialog.ScheduleOn->isEnabled());
    // Each with its rule's sentence, first in the status.
    const std::tuple<QLineEdit*, QString, std::string_view> cases[] = {
        {dialog.Interval, QStringLiteral("9"), odp::kIntervalField.error},
        {dialog.BreakLength, QStringLiteral("1:75"), odp::kBreakField.error},
        {dialog.LongestWait, QStringLiteral("pět"), odp::kWaitField.error},
        {dialog.Warning, QStringLiteral("0:05"), odp::kWarningField.error},
        {dialog.Postpone, QStringLiteral("61"), odp::kPostponeField.error},
        {dialog.MostPostpones, QStringLiteral("11"), odp::kPostponeCountField.error},
    };
    for (const auto& [field, text, error] : cases) {
        // Put back at the end of the round, so that there is only one wrong field at a time and
        // its message is the one that comes first.
        const QString before = field->text();
        field->setText(text);
        // With the switch on, a save that got past the check would write the drop-in and call the
        // manager, which the checks after the loop would then see.
        dialog.ScheduleOn->setChecked(true);
        dialog.SaveButton->click();
        QVERIFY2(
            dialog.Status->text().startsWith(
                QString::fromUtf8(error.data(), qsizetype(error.size())) + QStringLiteral("\n\n")),
            qPrintable(text));
        // A field has the focus only while its window is active, and not every platform the test
        // runs on activates it.
        QVERIFY(field->hasFocus() || !dialog.isActiveWindow());
        field->setText(before);
    }
    QCOMPARE(Steps(), QStringList{});
    QCOMPARE(Read(settings_), kSettings);
    QVERIFY(!QFile::exists(QString::fromStdString(drop_in_dir_)));
}

// Changes nobody asked the window for: the timer switched on in a terminal, then a break.
void TestSettingsWindow::theWindowFollowsWhatTheManagerSays() {
    SettingsWindow& dialog = Open();
    QTRY_VERIFY(dialog.ScheduleOn->isEnabled());
    QCOMPARE(dialog.Status->text(), QStringLiteral("Rozvrh je vypnutý"));
    // Nothing is clicked here: the window has to take up the change from the manager's signal and
    // move the switch by itself.
    SetUnit(QStringLiteral("enabled"), QStringLiteral("active"));
    QTRY_VERIFY2(dialog.Status->text().startsWith(QStringLiteral("Příští přestávka: ")),
                 qPrintable(dialog.Status->text()));
    QVERIFY(dialog.ScheduleOn->isChecked());
    // The service is active while a break is open. The timer stays active as well, so this shows
    // that an open break goes before the time of the next one.
    Mock(kServicePath, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.systemd1.Unit"),
          QVariantMap{{QStringLiteral("ActiveState"), QStringLiteral("active")}}});
    QTRY_COMPARE(dialog.Status->text(),
                 QString::fromUtf8(odp::kBreakOpenText.data(), odp::kBreakOpenText.size()));
    Mock(kServicePath, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.systemd1.Unit"),
          QVariantMap{{QStringLiteral("ActiveState"), QStringLiteral("inactive")}}});
    // Once the service ends, the text returns to the next break without a new change of the timer.
    QTRY_VERIFY(dialog.Status->text().startsWith(QStringLiteral("Příští přestávka: ")));
    SetUnit(QStringLiteral("disabled"), QStringLiteral("inactive"));
    QTRY_COMPARE(dialog.Status->text(), QStringLiteral("Rozvrh je vypnutý"));
    QVERIFY(!dialog.ScheduleOn->isChecked());
}

void TestSettingsWindow::noManager() {
    SettingsWindow& dialog = Open();
    QTRY_VERIFY(dialog.Status->text().startsWith(QStringLiteral("Přestávky podle rozvrhu")));
    // Only the schedule is out of reach. The other fields can still be saved, as the rest of the
    // test shows.
    QVERIFY(!dialog.ScheduleOn->isEnabled());
    dialog.NaturalBreak->setChecked(false);
    dialog.SaveButton->click();
    // Compared at once, without waiting: with no manager to ask, the save is finished when click()
    // returns.
    QCOMPARE(dialog.Status->text(), QString::fromStdString(odp::NoServiceManagerText(true)));
    QVERIFY(
        dialog.Status->text().contains(QStringLiteral("systemctl --user start odpocnik.timer")));
    QCOMPARE(Read(settings_), kSettings + "\r\n[Rozvrh]\r\nprirozena_prestavka=0\r\n");
}

// The timer and service as installed, with the drop-in the window writes, in a unit folder
// of the test's own (run without a bus).
void TestSettingsWindow::theUnitsWithTheDropInPassVerification() {
    // drop_in_dir_ lies inside this folder as odpocnik.timer.d, where systemd looks for additions
    // to odpocnik.timer.
    const QString units = home_->path() + QStringLiteral("/systemd/user");
    const QString source = qEnvironmentVariable("ODP_SOURCE_DIR");
    QVERIFY(!source.isEmpty());
    QVERIFY(QDir().mkpath(units));
    QVERIFY(QFile::copy(source + QStringLiteral("/dist/odpocnik.timer"),
                        units + QStringLiteral("/odpocnik.timer")));
    std::string service =
        Read((source + QStringLiteral("/dist/odpocnik.service.in")).toStdString());
    const auto at = service.find("@ODP_INSTALLED_BINARY@");
    QVERIFY(at != std::string::npos);
    // The verification also checks that the program to be started exists and can be run, so the
    // placeholder gets one that is present on the system.
    service.replace(at, std::strlen("@ODP_INSTALLED_BINARY@"), "/bin/true");
    Write((units + QStringLiteral("/odpocnik.service")).toStdString(), service);
    QVERIFY(QDir().mkpath(home_->path() + QStringLiteral("/runtime")));
    // A runtime directory has to belong to its user alone, hence no rights for the group or
    // others.
    QFile::setPermissions(home_->path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A short, a middle and a long interval. Each round overwrites the drop-in of the one before.
    for (const int minutes : {10, 50, 240}) {
        odp::WriteTimerDropIn(drop_in_dir_, minutes);
        QProcess verify;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only the test's folder, then the built-in ones for the targets the units name.
        env.insert(QStringLiteral("SYSTEMD_UNIT_PATH"), units + QStringLiteral(":"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_->path() + QStringLiteral("/runtime"));
        verify.setProcessEnvironment(env);
        // The findings are written to standard error; without merging, readAll() would miss them
        // and the output would look empty.
        verify.setProcessChannelMode(QProcess::MergedChannels);
        verify.start(QStringLiteral("systemd-analyze"),
                     {QStringLiteral("verify"), QStringLiteral("--user"),
                      QStringLiteral("--man=no"), units + QStringLiteral("/odpocnik.timer")});
        // Also false when the program could not be started, so a system without systemd-analyze
        // fails here.
        QVERIFY(verify.waitForFinished(60000));
        const QString out = QString::fromUtf8(verify.readAll());
        // It reports unknown keys and bad values but still succeeds: any output is a fault.
        QVERIFY2(verify.exitCode() == 0 && out.isEmpty(), qPrintable(out));
    }
}

// Supplies main() for the run; the moc output is included after it because the class is declared
// in this .cpp file.
QTEST_MAIN(TestSettingsWindow)
#include "tst_schedule_dialog.moc"
