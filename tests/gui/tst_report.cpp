// The report window and the count of unauthorised exits, through the menu handlers.
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include "core/report.h"
#include "form_fixture.h"
#include "gui/Unit6a.h"
#include "gui/run_timer.h"

namespace {

// Exercises the report window and the unauthorised exit count by calling the main form's handlers
// directly, mostly against this small log. An entry is a date, a start time and a run of digits,
// one digit per hour, where 0 stands for an unauthorised exit: 315 and 20 make 5 hours with 1 such
// exit. The first report command creates the window and fills its three pages together; later
// commands reuse it and switch the page. The exit count takes another path: it reads the log at
// the time of the call and answers in a message box. Files therefore have to be in place before
// the first report command.
const QByteArray kExampleLog = "\r\n131207 0815 315\r\n141207 0905 20";

using Command = void (TForm1::*)();

}  // namespace

// Qt Test runs the private slots as tests. They share nothing but the constant log, since each
// builds its own fixture and form.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitGuiTests(); }

    void windowLooksAsDesigned() {
        FormFixture f;
        TForm1& form = f.Start();
        // The window does not exist until a command asks for it, so code that uses ReportWindow
        // has to allow for null.
        QVERIFY(!form.ReportWindow);
        form.HistorieClick();
        TForm3* report = form.ReportWindow;
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("Odpočník - rozšířené"));
        // A child of the form that is still a window of its own, not a widget embedded in it.
        QVERIFY(report->isWindow());
        QCOMPARE(report->parentWidget(), &form);  // owned: destroyed with the main window
        QCOMPARE(report->PageControl1->count(), 3);
        QCOMPARE(report->PageControl1->widget(0), report->TabHistorie);
        QCOMPARE(report->PageControl1->widget(1), report->TabNapoveda);
        QCOMPARE(report->PageControl1->widget(2), report->TabStatistika);
        QCOMPARE(report->PageControl1->tabText(0), QStringLiteral("Historie"));
        QCOMPARE(report->PageControl1->tabText(1), QStringLiteral("Nápověda"));
        QCOMPARE(report->PageControl1->tabText(2), QStringLiteral("Statistika"));
        // The padded columns and the bars line up only in a fixed-pitch font that has the
        // bar glyph at the width of a digit.
        const QFont font = report->MStatistika->font();
        // QFontInfo tells which font was really found, while QFont holds only the request, so a
        // missing font shows up here.
        QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
        const QFontMetrics metrics(font);
        QVERIFY(metrics.inFontUcs4(0x2588));
        QCOMPARE(metrics.horizontalAdvance(QChar(0x2588)), metrics.horizontalAdvance(QChar('0')));
        for (QPlainTextEdit* memo : {report->MHistorie, report->MNapoveda, report->MStatistika}) {
            QVERIFY(!memo->isReadOnly());
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
    }

    // The rows hold pointers to the handlers, so one test body serves the three commands; the
    // number is the index of the page in the window.
    void eachCommandShowsItsPage_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("page");
        QTest::newRow("Historie") << Command(&TForm1::HistorieClick) << 0;
        QTest::newRow("Help") << Command(&TForm1::Help1Click) << 1;
        QTest::newRow("Statistika") << Command(&TForm1::Statistika2Click) << 2;
    }
    void eachCommandShowsItsPage() {
        QFETCH(Command, command);
        QFETCH(int, page);
        FormFixture f;
        TForm1& form = f.Start();
        // Taken after the start and compared as a difference, so calls made while the form was
        // starting do not count.
        const int brought = f.platform.bring_to_front;
        (form.*command)();
        TForm3* report = form.ReportWindow;
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->PageControl1->currentIndex(), page);
        QCOMPARE(f.platform.bring_to_front, brought + 1);
        // Another command with the window open only switches the page.
        form.Statistika2Click();
        // Visits other pages first, so the index checked below has to come from the last command
        // and not from the page left open earlier.
        form.Help1Click();
        (form.*command)();
        QCOMPARE(form.ReportWindow.data(), report);
        QCOMPARE(report->PageControl1->currentIndex(), page);
    }

    // Closing only hides the window. The object, its pages and their texts live on until the form
    // goes, and the next command shows them again.
    void closingHidesAndLaterCommandsReuseTheTextsOfCreation() {
        FormFixture f;
        f.WriteData(QStringLiteral("statistika.odn"), kExampleLog);
        TForm1& form = f.Start();
        form.HistorieClick();
        TForm3* report = form.ReportWindow;
        const QString history = report->MHistorie->toPlainText();
        QVERIFY(history.contains(QStringLiteral(" Datum: 14.12.2007, pátek")));
        report->close();
        QVERIFY(!report->isVisible());
        QCOMPARE(form.ReportWindow.data(), report);
        // The log is not read again: a later change (or loss) of it does not show.
        QFile::remove(f.dataDir() + QStringLiteral("statistika.odn"));
        form.Statistika2Click();
        QCOMPARE(form.ReportWindow.data(), report);
        QVERIFY(report->isVisible());
        QCOMPARE(report->PageControl1->currentWidget(), report->TabStatistika);
        QCOMPARE(report->MHistorie->toPlainText(), history);
        // Two log entries on two dates give 2 days.
        QVERIFY(report->MStatistika->toPlainText().contains(QStringLiteral("  Celkem dní: 2")));
        // Not modal, and the break goes on.
        QVERIFY(!report->isModal());
        QVERIFY(form.Timer1->isActive());
    }

    void textsUseTheLocaleAndTheTickCount() {
        FormFixture f;
        f.WriteData(QStringLiteral("statistika.odn"), kExampleLog);
        // A tick count of 50 hours and 5 minutes in milliseconds. The report shows it as 02:05:
        // the two whole days drop out and 50 - 48 leaves 2 hours. The product, 180300000, fits in
        // 32 bits.
        f.platform.tick = (50u * 60 + 5) * 60 * 1000;
        TForm1& form = f.Start();
        form.Statistika2Click();
        const QStringList lines = form.ReportWindow->MStatistika->toPlainText().split('\n');
        // 5 hours over 2 days is 2.5, printed with a decimal comma. The line numbers count blank
        // lines too, so a change of layout shifts them.
        QCOMPARE(lines.value(6), QStringLiteral("  Průměrná délka běhu: 2,5h"));
        QCOMPARE(lines.value(8), QStringLiteral("  Od startu Windows: 02:05"));
        // The newest day comes first, with one bar glyph per hour: two for 20, three for 315.
        QCOMPARE(lines.value(12), QStringLiteral("  pá 14.12.2007 ██ (2)"));
        QCOMPARE(lines.value(13), QStringLiteral("  čt 13.12.2007 ███ (3)"));
        // An activity that does not occur in the log is still listed, with a count of 0.
        QCOMPARE(lines.value(26), QStringLiteral("  Zábava        0x"));
        const QStringList history = form.ReportWindow->MHistorie->toPlainText().split('\n');
        QCOMPARE(history.value(8), QStringLiteral(" Datum: 13.12.2007, čtvrtek"));
    }

    void brokenLogGivesTheErrorTextsButKeepsTheHelp() {
        FormFixture f;
        // The first entry is good and the second has an impossible date: one bad entry costs the
        // whole history and the whole statistics, not just its own part.
        f.WriteData(QStringLiteral("statistika.odn"), "\r\n131207 0815 3\r\n000000 0815 3");
        // The e is written as \x65 because a hex escape takes in every hex digit that follows: a
        // plain e after \xF8 would become part of it.
        f.WriteData(QStringLiteral("odpocnik.hlp"), "P\xF8\x65st\xE1vka\r\n\r\nKonec");
        TForm1& form = f.Start();
        form.Help1Click();
        TForm3* report = form.ReportWindow;
        QCOMPARE(report->MHistorie->toPlainText(), QString::fromUtf8(odp::kHistoryUnavailable));
        QCOMPARE(report->MStatistika->toPlainText(),
                 QString::fromUtf8(odp::kStatisticsUnavailable));
        // windows-1250 text, its CR LF line ends as lines of the memo.
        QCOMPARE(report->MNapoveda->toPlainText(), QStringLiteral("Přestávka\n\nKonec"));
        // Three blocks are the two texts and the blank line between them; a CR LF counted twice
        // would give more.
        QCOMPARE(report->MNapoveda->blockCount(), 3);
        // The failure is told in the pages themselves, without an error box.
        QVERIFY(f.platform.errors.isEmpty());
    }

    void helpFallsBackWhenTheFileCannotBeRead_data() {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("missing") << false;
        QTest::newRow("a folder") << true;
    }
    void helpFallsBackWhenTheFileCannotBeRead() {
        QFETCH(bool, asFolder);
        FormFixture f;
        f.WriteData(QStringLiteral("statistika.odn"), kExampleLog);
        // A folder of that name exists but cannot be read as a file, and must end in the same text
        // as a missing one.
        if (asFolder) QDir(f.dataDir()).mkdir(QStringLiteral("odpocnik.hlp"));
        TForm1& form = f.Start();
        form.Help1Click();
        QCOMPARE(form.ReportWindow->MNapoveda->toPlainText(),
                 QStringLiteral("Nápověda není dostupná. Soubor odpocnik.hlp nebyl nalezen."));
        // The lack of help must not cost the history page, which still starts with the newest
        // entry.
        QVERIFY(form.ReportWindow->MHistorie->toPlainText().startsWith(
            QStringLiteral("\n Datum: 14.12.2007")));
    }

    void sampleHelpFileLoads() {
        const QByteArray source = qgetenv("ODP_SOURCE_DIR");
        if (source.isEmpty()) QSKIP("no source directory given");
        QFile sample(QString::fromLocal8Bit(source) + QStringLiteral("/data/odpocnik.hlp"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        FormFixture f;
        f.WriteData(QStringLiteral("odpocnik.hlp"), sample.readAll());
        TForm1& form = f.Start();
        form.Help1Click();
        const QString help = form.ReportWindow->MNapoveda->toPlainText();
        QVERIFY(help.contains(QStringLiteral("přestávk")));
        QVERIFY(help.contains(QStringLiteral("[1;")));
        QVERIFY(!help.contains(QChar('\r')));
        // U+FFFD is what a decoder puts in place of bytes it cannot convert, so its absence shows
        // that the sample decoded in full.
        QVERIFY(!help.contains(QChar(0xFFFD)));
    }

    void unauthorisedExitsAreCountedAfreshEveryTime() {
        FormFixture f;
        f.WriteData(QStringLiteral("statistika.odn"), kExampleLog);
        TForm1& form = f.Start();
        // Both boxes are announced before the first call; the list compared at the end then proves
        // their order and that no third one came.
        f.platform.ExpectMessage(
            QStringLiteral("Z 5 hodin běhu bylo nepovolené ukončení zaznamenáno 1krát."));
        f.platform.ExpectMessage(
            QStringLiteral("Z 6 hodin běhu bylo nepovolené ukončení zaznamenáno 2krát."));
        form.NepovoleneClick();
        // One more digit on the last entry, 20 becoming 200: the hours go from 5 to 6 and the
        // exits from 1 to 2. The second call sees it only because the log is read again.
        f.WriteData(QStringLiteral("statistika.odn"), kExampleLog + "0");
        form.NepovoleneClick();
        QCOMPARE(f.platform.messages,
                 QStringList({QStringLiteral("Z 5 hodin běhu bylo nepovolené ukončení "
                                             "zaznamenáno 1krát."),
                              QStringLiteral("Z 6 hodin běhu bylo nepovolené ukončení "
                                             "zaznamenáno 2krát.")}));
        QVERIFY(!form.ReportWindow);  // the count needs no report window
    }

    void unreadableLogShowsTheErrorBoxAndNoCount() {
        FormFixture f;
        TForm1& form = f.Start();
        // Done after the start, so the file is gone when the handler looks for it, whatever the
        // start did.
        QFile::remove(f.dataDir() + QStringLiteral("statistika.odn"));
        // The expected text is a pattern, so the system's own wording is escaped: a special
        // character in it must match as itself. Taking it from strerror keeps the test independent
        // of the system's language.
        f.platform.ExpectError(
            QStringLiteral("Soubor .*statistika\\.odn: ") +
            QRegularExpression::escape(QString::fromLocal8Bit(strerror(ENOENT))));
        form.NepovoleneClick();
        // A log that cannot be read must not pass for an empty one, with a count of zero.
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("statistika.odn")));
        QVERIFY(f.platform.errors[0].contains(QString::fromLocal8Bit(strerror(ENOENT))));
    }
};

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
