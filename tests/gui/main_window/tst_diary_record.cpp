// SPDX-License-Identifier: GPL-3.0-or-later
// Recording the run at exit, the end message, and what happens when the data files fail at
// start or at exit.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QtTest>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui_test.h"

namespace {

// Six characters describe the last run: the start time as HHMM, then 1 and the activity's digit
// after an allowed exit, or 00 after Alt+F4. The digit is the chooser's index plus one, so index 2
// at 08:15 gives 081513.
const QString kDat = QStringLiteral("odpocnik.dat");
// Each day line begins with CR LF, the date as DDMMYY and the day's first start time, followed by
// one digit for each counted run. An unauthorised run that counts adds a 0.
const QString kLog = QStringLiteral("statistika.odn");

// Ends the break and leaves through the exit button with item `index`, or through Alt+F4
// when `index` is -1.
void Exit(FormFixture& f, int index) {
    // Alt+F4 works at any moment, so this branch runs no ticks and chooses no activity.
    if (index < 0) {
        f.form->KonecAltF41Click();
        return;
    }
    // The exit button is refused until the break has run out and an activity is chosen, so both
    // are done before StiskOK(). The form must have been started already.
    f.Ticks(f.form->Session().Length());
    ComboBox1(*f.form)->setCurrentIndex(index);
    f.form->StiskOK();
}

// An error box naming `file` with the system's `reason`.
QString ErrorAbout(const QString& file, const QString& reason) {
    // The result is a regular expression. The leading part lets any path stand before the file
    // name, and the rest is escaped so that the dot in the name matches just a dot.
    return QStringLiteral("Soubor .*") +
           QRegularExpression::escape(file + QStringLiteral(": ") + reason);
}

// The end message of a run of any length.
const QString kAnyRunEnd = QStringLiteral("(Konec přestávky!|Nepovolené ukončení).*");

// A directory under the file's name makes opening it for writing fail with "Is a directory", and
// unlike removed permissions this also works for a privileged user. The result of remove() is not
// needed, since the file may not exist.
void ReplaceByDirectory(FormFixture& f, const QString& name) {
    QFile::remove(f.dataDir() + name);
    QDir(f.dataDir()).mkdir(name);
}

}  // namespace

class DiaryRecordTest : public GuiTest {
    Q_OBJECT
private slots:
    void exitWritesBothFilesAndShowsHowLongTheRunWas_data() {
        QTest::addColumn<QByteArray>("lastRun");
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("newLastRun");
        QTest::addColumn<QByteArray>("newLog");
        QTest::addColumn<QString>("message");
        const QDate day(2007, 12, 13);
        const QByteArray log = "\r\n131207 0815 3";
        // Just the message of a counted run mentions the statistics. The 02:05 in all three texts
        // comes from the 125400 ms added to the tick count: 125 whole seconds, with the remaining
        // 400 ms dropped.
        const QString counted = QStringLiteral(
            "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: 02:05");
        const QString not_counted =
            QStringLiteral("Konec přestávky!\rData uložena.\rDélka přestávky: 02:05");
        const QString unauthorised = QStringLiteral(
            "Nepovolené ukončení programu!\rPopovídáme si o tom příště!\rDélka přestávky: 02:05");
        QTest::newRow("fresh install")
            << QByteArray() << QByteArray() << QDateTime(day, QTime(8, 15))
            << QDateTime(day, QTime(8, 17)) << 2 << QByteArray("081513") << log << counted;
        // 35 minutes after the last counted start the log stays as it is. The last-run file takes
        // the new activity, 8 for index 7, but keeps 0815, so the distance to the next run is
        // still measured from the counted one.
        QTest::newRow("08:50 not counted")
            << QByteArray("081513") << log << QDateTime(day, QTime(8, 50))
            << QDateTime(day, QTime(8, 52)) << 7 << QByteArray("081518") << log << not_counted;
        // Read as plain numbers, 0914 - 0815 is 99, the smallest distance in these rows that
        // counts. The last-run file then takes the new start time, and the log gains one digit on
        // the same line.
        QTest::newRow("09:14 counted")
            << QByteArray("081513") << log << QDateTime(day, QTime(9, 14))
            << QDateTime(day, QTime(9, 16)) << 0 << QByteArray("091411") << log + "1" << counted;
        // The two zeros replace the activity even when the run does not count, so the next start
        // can tell how this one ended.
        QTest::newRow("Alt+F4 not counted")
            << QByteArray("081513") << log << QDateTime(day, QTime(8, 50))
            << QDateTime(day, QTime(8, 52)) << -1 << QByteArray("081500") << log << unauthorised;
        QTest::newRow("Alt+F4 counted")
            << QByteArray("081513") << log << QDateTime(day, QTime(10, 0))
            << QDateTime(day, QTime(10, 2)) << -1 << QByteArray("100000") << log + "0"
            << unauthorised;
        // The new day line takes its date from the moment of exit, 14 December, but its time from
        // the start, 2350. The clock moves by 12 minutes here and the message still says 02:05,
        // because the length is taken from the tick count.
        QTest::newRow("23:50 recorded after midnight")
            << QByteArray("220016") << QByteArray("\r\n131207 2200 6")
            << QDateTime(day, QTime(23, 50)) << QDateTime(day.addDays(1), QTime(0, 2)) << 5
            << QByteArray("235016") << QByteArray("\r\n131207 2200 6\r\n141207 2350 6") << counted;
    }
    void exitWritesBothFilesAndShowsHowLongTheRunWas() {
        QFETCH(QByteArray, lastRun);
        QFETCH(QByteArray, log);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(int, index);
        QFETCH(QByteArray, newLastRun);
        QFETCH(QByteArray, newLog);
        QFETCH(QString, message);
        FormFixture f;
        f.WriteData(kDat, lastRun);
        f.WriteData(kLog, log);
        f.platform.now = start;
        TForm1& form = f.Start();
        // The clock moves after Start() has noted the start time, so the date at exit and the time
        // of the start can differ.
        f.platform.now = end;
        // The ticks that Exit() runs do not move this counter, so the length in the message is
        // exactly what is added here.
        f.platform.tick += 125400;
        f.platform.ExpectMessage(message);
        Exit(f, index);
        QVERIFY(f.platform.errors.isEmpty());
        QCOMPARE(f.platform.messages.last(), message);
        QCOMPARE(f.ReadData(kDat), newLastRun);
        QCOMPARE(f.ReadData(kLog), newLog);
        QVERIFY(form.TerminationRequested());
    }

    void theNextRunOfTheDayPaysForAnUnauthorisedExit() {
        FormFixture f;
        f.platform.ExpectMessageMatching(kAnyRunEnd, 2);
        f.Start();
        Exit(f, 2);  // 08:15, the first run of the day
        // The window is destroyed before the next Start(), while the fixture keeps the data files,
        // so the next run finds what this one wrote.
        f.form.reset();
        f.platform.now = QDateTime(QDate(2007, 12, 13), QTime(8, 30));
        f.Start();
        // 0830 is too close to 0815 to count: the log keeps its single digit, but the last-run
        // file now marks an unauthorised exit.
        Exit(f, -1);  // 08:30: not counted
        QCOMPARE(f.ReadData(kDat), QByteArray("081500"));
        f.form.reset();
        f.platform.now = QDateTime(QDate(2007, 12, 13), QTime(8, 40));
        TForm1& form = f.Start();
        // The log's last line is today's and has one digit, so this is a later run; together with
        // the 00 in the last-run file that triples the 02:00 break to 06:00.
        QCOMPARE(LStart(form)->text(), QStringLiteral("Doba běhu počítače: 1 hodin"));
        QCOMPARE(MPrestavka(form)->Text(),
                 QStringLiteral("Za nepovolené ukončení navyšuji přestávku na 06:00 min, zbývá:"));
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("06:00"));
        QCOMPARE(MNaposledy1(form)->Text(),
                 QStringLiteral("Naposledy: Ukončení!!!\nZa dobu běhu: Práce s PC | "));
        QCOMPARE(f.ReadData(kLog), QByteArray("\r\n131207 0815 3"));
    }

    void runLengthSurvivesTheTickCountWrapping() {
        FormFixture f;
        // The counter must be near its end before Start() reads it. In 32-bit unsigned arithmetic
        // 0x1000 - 0xFFFFF000 is 0x2000, or 8192 ms, which shows as 00:08; in a wider type the
        // difference would be negative.
        f.platform.tick = 0xFFFFF000u;
        f.Start();
        f.platform.tick = 0x1000u;  // 8.192 seconds later
        f.platform.ExpectMessageMatching(QStringLiteral("Nepovolené.*Délka přestávky: 00:08"));
        Exit(f, -1);
        QVERIFY(f.platform.messages.last().endsWith(QStringLiteral("Délka přestávky: 00:08")));
    }

    void aFailedRecordingKeepsTheRunGoingUntilItSucceeds() {
        FormFixture f;
        f.WriteData(kDat, "081513");
        f.WriteData(kLog, "\r\n131207 0815 3");
        // 0930 is far enough from 0815 to count, so a recording that succeeds has to change both
        // files.
        f.platform.now = QDateTime(QDate(2007, 12, 13), QTime(9, 30));
        TForm1& form = f.Start();
        // The file is replaced after Start(), because a start with the directory in place would
        // fail already and never reach the recording.
        ReplaceByDirectory(f, kDat);
        f.platform.ExpectError(ErrorAbout(kDat, QStringLiteral("Is a directory")));
        Exit(f, 2);
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY2(f.platform.errors[0].contains(QStringLiteral("Is a directory")),
                 qPrintable(f.platform.errors[0]));
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(!form.TerminationRequested());
        // The failure concerns the other file, yet the log must be unchanged as well. A digit left
        // behind here would be followed by a second one at the next attempt.
        QCOMPARE(f.ReadData(kLog), QByteArray("\r\n131207 0815 3"));

        // The directory has to go before a file of the same name can be written.
        QDir(f.dataDir()).rmdir(kDat);
        f.WriteData(kDat, "081513");
        f.platform.ExpectMessageMatching(QStringLiteral("Konec přestávky!.*"));
        // The break is over and the activity still chosen, so the button alone is enough this
        // time.
        form.StiskOK();  // the second attempt runs the whole exit again
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(form.TerminationRequested());
        QCOMPARE(f.ReadData(kDat), QByteArray("093013"));
        // One digit was added by two attempts.
        QCOMPARE(f.ReadData(kLog), QByteArray("\r\n131207 0815 33"));
    }

    void altF4EndsTheProgramEvenWhenRecordingFails() {
        FormFixture f;
        TForm1& form = f.Start();
        ReplaceByDirectory(f, kLog);
        f.platform.ExpectError(ErrorAbout(kLog, QStringLiteral("Is a directory")));
        Exit(f, -1);
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(form.TerminationRequested());
        // With the log unwritable the last-run file stays empty, so a failed exit does not leave
        // the two files disagreeing.
        QCOMPARE(f.ReadData(kDat), QByteArray());  // the last-run file was not touched
    }

    void startUpFailureShowsTheErrorThenAWindowThatAltF4Ends_data() {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("exitReason");
        QTest::newRow("data directory missing")
            << QString() << QStringLiteral("No such file or directory")
            << QStringLiteral("No such file or directory");
        QTest::newRow("directory for the last-run file")
            << kDat << QStringLiteral("Is a directory") << QStringLiteral("Is a directory");
        QTest::newRow("directory for the log")
            << kLog << QStringLiteral("Is a directory") << QStringLiteral("Is a directory");
    }
    void startUpFailureShowsTheErrorThenAWindowThatAltF4Ends() {
        QFETCH(QString, broken);
        QFETCH(QString, reason);
        QFETCH(QString, exitReason);
        FormFixture f;
        f.WriteSettings();
        // An empty name stands for the missing data directory. The settings then point to a
        // subdirectory that was never made; in the other rows the directory exists and one of its
        // files cannot be opened.
        if (broken.isEmpty()) {
            QFile ini(f.settingsPath());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // The write is buffered; the file object closes at the end of this block, so the
            // settings are on disk when Start() reads them.
            ini.write("[Systemove]\r\ncesta=" + f.dataDir().toUtf8() + "missing/\r\n");
        } else {
            QDir(f.dataDir()).mkdir(broken);
        }
        f.platform.ExpectError(QStringLiteral(".*") + QRegularExpression::escape(reason));
        // Alt+F4 tries to record and fails for the same cause, so a second error is announced.
        f.platform.ExpectError(QStringLiteral(".*") + QRegularExpression::escape(exitReason));
        TForm1& form = f.Start();
        QVERIFY(!form.StartupCompleted());
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY2(f.platform.errors[0].contains(reason), qPrintable(f.platform.errors[0]));
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(LStart(form)->text(),
                 QStringLiteral("Deník nelze otevřít. Program ukončíte klávesami Alt + F4."));

        // The diary never opened, yet this exit must still end the program after showing its
        // error.
        form.KonecAltF41Click();
        QCOMPARE(f.platform.errors.size(), 2);
        QVERIFY2(f.platform.errors[1].contains(exitReason), qPrintable(f.platform.errors[1]));
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(form.TerminationRequested());
    }

    // The hours are the length of the log's last line minus the 12 characters of date, time and
    // two spaces, kept in 8 bits. Whether it is the first run depends on the date at the beginning
    // of that line.
    void awkwardLogsStillGiveAClearStart_data() {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<int>("hours");
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("zero bytes") << QByteArray() << 0 << true;
        QTest::newRow("lone LFs") << QByteArray("\n121207 0815 3\n131207 0900 12") << 2 << false;
        // A lone CR does not end a line, so the whole log counts as one line of 29 characters and
        // 29 - 12 gives 17. It does not begin with today's date, hence a first run.
        QTest::newRow("lone CRs") << QByteArray("\r121207 0815 3\r131207 0900 12") << 17 << true;
        // The last line is "xx", shorter than the 12 leading characters, and the count must stay
        // at 0 instead of going below it.
        QTest::newRow("junk") << QByteArray("\r\n\x01\x02\xff junk ###\r\nxx") << 0 << true;
        // Characters are counted, not digits, so "9a-" makes 3.
        QTest::newRow("non-digit activities") << QByteArray("\r\n131207 0900 9a-") << 3 << false;
        // 102400 is 400 times 256, so the 8-bit count is 0, and still this is a later run, since
        // the line begins with today's date.
        QTest::newRow("line of 100 KB")
            << QByteArray("\r\n131207 0900 ") + QByteArray(qsizetype{100} * 1024, '3')
            << int(uint8_t(100 * 1024)) << false;
        // 102400 - 12 is 102388, which leaves 244 in 8 bits.
        QTest::newRow("line of 100 KB junk")
            << QByteArray("\r\n") + QByteArray(qsizetype{100} * 1024, 'x')
            << int(uint8_t(100 * 1024 - 12)) << true;
    }
    void awkwardLogsStillGiveAClearStart() {
        QFETCH(QByteArray, log);
        QFETCH(int, hours);
        QFETCH(bool, firstRun);
        FormFixture f;
        f.WriteData(kLog, log);
        f.platform.now = QDateTime(QDate(2007, 12, 13), QTime(10, 0));
        TForm1& form = f.Start();
        QVERIFY(form.StartupCompleted());
        QVERIFY(f.platform.errors.isEmpty());
        QCOMPARE(int(form.State().HoursToday), hours);
        QCOMPARE(LStart(form)->text() == QStringLiteral("Vítej na první dnešní přestávce!"),
                 firstRun);
        f.platform.ExpectMessageMatching(QStringLiteral(
            "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: .*"));
        Exit(f, 0);
        QVERIFY(f.platform.errors.isEmpty());
        // A first run opens a new day line; a later one (10:00 is past 00:00 + 99) adds a digit.
        QCOMPARE(f.ReadData(kLog), log + (firstRun ? QByteArray("\r\n131207 1000 1") : "1"));
    }
};

QTEST_MAIN(DiaryRecordTest)
#include "tst_diary_record.moc"
