// What the diary shows at start: the created files, the last-run summary, the greeting or the
// running time, the penalty, the hour reminder and the run-hours gauge with its colours.
#include <QLabel>
#include <QtTest>

#include "core/format.h"
#include "form_fixture.h"
#include "gui/widgets.h"

namespace {

// A log whose last line is a day line of `date` with `digits`.
QByteArray LogEndingWith(const QByteArray& date, const QByteArray& digits) {
    // LogEndingWith("131207", "31") ends in "131207 0700 31" with no line break after it. The
    // older day line in front, with four digits, makes sure that the last line is the one used:
    // reading the wrong line would give 4 hours and not 2.
    return "\r\n101207 0700 1234\r\n" + date + " 0700 " + digits;
}

// The expected texts mark a line break with \r, while the tool tips hold \n.
QString Hint(const char* text) { return QString::fromUtf8(text).replace('\r', '\n'); }

}  // namespace

// Each test fills a FormFixture with data files, settings or a clock, calls Start, and then reads
// the form's labels, bars and state. The files must be written before Start, because the values
// under test are worked out from them there. Today is 13 December 2007 in these tests, so a log
// line of 131207 means a later run of the day and 121207 the first one. A new fixture for each
// case keeps files and messages apart.
class DiaryTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the first test.
    void initTestCase() { InitGuiTests(); }

    // With neither data file present, the start must create both, report each one, and still
    // finish as a normal first run of the day.
    void freshInstallCreatesBothFilesInOrder() {
        FormFixture f;
        f.WriteData(QStringLiteral("aktualne.txt"), {});
        // Both messages appear during the start, so they have to be announced before it.
        f.platform.ExpectMessage(QStringLiteral("Soubor odpocnik.dat vytvoren."));
        f.platform.ExpectMessage(QStringLiteral("Soubor statistika.odn vytvoren."));
        TForm1& form = f.Start(false);
        // The list is compared with its order: odpocnik.dat is created before statistika.odn.
        QCOMPARE(f.platform.messages,
                 QStringList({QStringLiteral("Soubor odpocnik.dat vytvoren."),
                              QStringLiteral("Soubor statistika.odn vytvoren.")}));
        QVERIFY(f.platform.errors.isEmpty());
        QVERIFY(form.StartupCompleted);
        // Checked apart from the content, so that an empty result below stands for a file that
        // exists and is empty.
        QVERIFY(f.DataExists(QStringLiteral("odpocnik.dat")));
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), QByteArray());
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")), QByteArray());

        QCOMPARE(form.MNaposledy1->Text(), QStringLiteral("Naposledy: Komunikace"));
        QCOMPARE(form.LStart->text(), QStringLiteral("Vítej na první dnešní přestávce!"));
        QCOMPARE(form.MPrestavka->Text(),
                 QStringLiteral("Přestávka nastavena na 02:00 min, konec za:"));
        QCOMPARE(form.LHodiny->text(), QStringLiteral("02:00"));
        QCOMPARE(form.LHodin->text(), QStringLiteral("0"));
        QCOMPARE(form.ProgressBar2->Position(), 0);
        // Zero hours share this hint with seven and more; the hints between are for 1 to 6.
        QCOMPARE(form.ProgressBar2->toolTip(), Hint("Nepřeháněj to!!!\rNemá to cenu!"));
        // Grey marks a day without an earlier run, and an empty log counts as one.
        QCOMPARE(TextColour(form.LHodin), odp::colours::kGrey);
        QCOMPARE(form.ProgressBar2->BarColour(), odp::colours::kGrey);
        QCOMPARE(TextColour(form.MNaposledy1), odp::colours::kGrey);
        QCOMPARE(form.ProgressBar1->BarColour(), odp::colours::kGrey);
        QCOMPARE(form.state.StartTime, std::string("0815"));
        QVERIFY(!form.state.LastExitUnauthorized);
    }

    // The digits at the end of a day line are its runs, oldest first, one digit for each. 315 is
    // therefore read backwards: 5 gives "Různé", 1 "Komunikace" and 3 "Práce s PC". The final 00
    // in odpocnik.dat marks an exit that was not allowed, which gives "Ukončení!!!".
    void summaryNamesTheLastRunAndTheLastDaysRunsNewestFirst() {
        FormFixture f;
        f.WriteData(QStringLiteral("odpocnik.dat"), "081500");
        f.WriteData(QStringLiteral("statistika.odn"), "\r\n121207 0815 315");
        TForm1& form = f.Start();
        QCOMPARE(form.MNaposledy1->Text(),
                 QStringLiteral("Naposledy: Ukončení!!!\n"
                                "Za dobu běhu: Různé | Komunikace | Práce s PC | "));
        // Three digits make three hours. They come from the last day line even though that day is
        // yesterday.
        QCOMPARE(form.state.HoursToday, uint8_t{3});
        QVERIFY(form.state.LastExitUnauthorized);
        QVERIFY(f.platform.messages.isEmpty());
    }

    // The penalty needs two things at once: a log line of today and a last run ending in 00. The
    // new length is then the break times the patience.
    void penaltyOnlyOnALaterRunOfTheDay_data() {
        QTest::addColumn<QByteArray>("logDate");
        QTest::addColumn<QByteArray>("lastRun");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("breakLine");
        QTest::addColumn<int>("length");
        const QString later = QStringLiteral("Doba běhu počítače: 2 hodin");
        const QString first = QStringLiteral("Vítej na první dnešní přestávce!");
        const QString normal = QStringLiteral("Přestávka nastavena na 02:00 min, konec za:");
        // Fills in the lengthened break as minutes and seconds; the normal line has a fixed 02:00
        // because the rows without a penalty use the default break.
        auto penalty = [](const char* time) {
            return QStringLiteral("Za nepovolené ukončení navyšuji přestávku na %1 min, zbývá:")
                .arg(QLatin1String(time));
        };
        // The default break of 120 seconds times the default patience of 3 gives 360, shown as
        // 06:00. The greeting says 2 hours because the test writes the two digits 31.
        QTest::newRow("later run, unauthorised")
            << QByteArray("131207") << QByteArray("070000") << QByteArray() << later
            << penalty("06:00") << 360;
        QTest::newRow("later run, allowed") << QByteArray("131207") << QByteArray("070013")
                                            << QByteArray() << later << normal << 120;
        // The last exit was not allowed here either, but the log ends with yesterday, so the break
        // stays at 120.
        QTest::newRow("first run, unauthorised") << QByteArray("121207") << QByteArray("070000")
                                                 << QByteArray() << first << normal << 120;
        // Times 1 leaves the length alone, yet the line about the penalty still appears, so the
        // text depends on the exit and not on a longer break.
        QTest::newRow("patience 1")
            << QByteArray("131207") << QByteArray("070000")
            << QByteArray("[Deaktivace]\r\ntrpelivost=1\r\n") << later << penalty("02:00") << 120;
        // Zero is a valid patience and shrinks the break to nothing; it does not fall back to the
        // default.
        QTest::newRow("patience 0")
            << QByteArray("131207") << QByteArray("070000")
            << QByteArray("[Deaktivace]\r\ntrpelivost=0\r\n") << later << penalty("00:00") << 0;
        // 2000000000 * 3 is 6000000000, more than a signed 32-bit number holds, so the length
        // stops at 2147483647. That is 35791394 minutes and 7 seconds, as 35791394 * 60 is
        // 2147483640.
        QTest::newRow("product past 32 bits stays at the largest")
            << QByteArray("131207") << QByteArray("070000")
            << QByteArray("[Limity]\r\nprestavka=2000000000\r\n") << later << penalty("35791394:07")
            << 2147483647;
    }
    void penaltyOnlyOnALaterRunOfTheDay() {
        QFETCH(QByteArray, logDate);
        QFETCH(QByteArray, lastRun);
        QFETCH(QByteArray, settings);
        QFETCH(QString, greeting);
        QFETCH(QString, breakLine);
        QFETCH(int, length);
        FormFixture f;
        f.WriteSettings(settings);
        f.WriteData(QStringLiteral("odpocnik.dat"), lastRun);
        f.WriteData(QStringLiteral("statistika.odn"), LogEndingWith(logDate, "31"));
        TForm1& form = f.Start();
        QCOMPARE(form.LStart->text(), greeting);
        QCOMPARE(form.MPrestavka->Text(), breakLine);
        // The length shows up in three places that must agree: the end of the bar, the seconds
        // left and the clock label.
        QCOMPARE(form.ProgressBar1->Max(), length);
        QCOMPARE(form.state.SecondsLeft, length);
        QCOMPARE(form.LHodiny->text(), QString::fromStdString(odp::FormatMinSec(length)));
    }

    // The digits grow by one from row to row, and only their count matters. Green covers 1 and 2
    // hours, yellow 3 and 4, red 5 and 6, and black starts at 7.
    void gaugeHintAndColour_data() {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<odp::Rgb>("colour");
        const QString too_much = Hint("Nepřeháněj to!!!\rNemá to cenu!");
        QTest::newRow("0") << QByteArray() << 0 << too_much << odp::colours::kBlack;
        QTest::newRow("1") << QByteArray("3") << 1
                           << Hint("Po hodině je člověk celkem fit.\rPauza ale neuškodí!")
                           << odp::colours::kGreen;
        QTest::newRow("2") << QByteArray("31") << 2
                           << Hint("Už 2 hodiny - to to utíká, co?\rZacvič si aspoň!")
                           << odp::colours::kGreen;
        QTest::newRow("3") << QByteArray("315") << 3
                           << Hint("3 hodiny, už se pomalu dostavuje únava.\rDej si přestávku!")
                           << odp::colours::kYellow;
        QTest::newRow("4") << QByteArray("3150") << 4
                           << Hint(
                                  "4 hodiny je už dost\r(bolí už oči, trochu hlava, šíje)... "
                                  "15 minut pauza!")
                           << odp::colours::kYellow;
        QTest::newRow("5") << QByteArray("31502") << 5
                           << Hint("5 hodin - končit, nemá to cenu!\r Bude ti zítra blbě!")
                           << odp::colours::kRed;
        QTest::newRow("6") << QByteArray("315028") << 6
                           << Hint(
                                  "6 hodin - zítra ti bude blbě\r(nechuť k jídlu, nevolnost, "
                                  "bolest hlavy, očí)...")
                           << odp::colours::kRed;
        QTest::newRow("7") << QByteArray("3150284") << 7 << too_much << odp::colours::kBlack;
        // The bar ends at 8, while the label beside it still has to say 9.
        QTest::newRow("9 fills the bar")
            << QByteArray("315028466") << 8 << too_much << odp::colours::kBlack;
    }
    void gaugeHintAndColour() {
        QFETCH(QByteArray, digits);
        QFETCH(int, position);
        QFETCH(QString, hint);
        QFETCH(odp::Rgb, colour);
        // Every row runs twice, with the log line dated today and then yesterday. Hours, position
        // and hint must come out the same; only the colours may differ.
        for (const bool first_run : {false, true}) {
            FormFixture f;
            // This last run ends in 13, an allowed exit, so no penalty plays a part here.
            f.WriteData(QStringLiteral("odpocnik.dat"), "070013");
            const QByteArray date = first_run ? "121207" : "131207";
            // For zero hours there is no day line at all, so the date has no effect and both
            // passes expect grey.
            f.WriteData(QStringLiteral("statistika.odn"),
                        digits.isEmpty() ? QByteArray("\r\n") : LogEndingWith(date, digits));
            TForm1& form = f.Start();
            QCOMPARE(form.LHodin->text(), QString::number(digits.size()));
            QCOMPARE(form.ProgressBar2->Position(), position);
            QCOMPARE(form.ProgressBar2->toolTip(), hint);
            QCOMPARE(form.LHodin->toolTip(),
                     QStringLiteral("Přibližná doba běhu počítače v hodinách"));
            // An empty log has no line for today either.
            const bool grey = first_run || digits.isEmpty();
            const odp::Rgb shown = grey ? odp::colours::kGrey : colour;
            QCOMPARE(TextColour(form.LHodin), shown);
            QCOMPARE(form.ProgressBar2->BarColour(), shown);
            // Only whether the summary is grey is compared, because its colour on a later run is
            // not the gauge's column.
            QCOMPARE(TextColour(form.MNaposledy1) == odp::colours::kGrey, grey);
            // The break's own bar does not follow the gauge: it is grey in both passes and at any
            // number of hours.
            QCOMPARE(form.ProgressBar1->BarColour(), odp::colours::kGrey);
        }
    }

    // One row for each hour of the day. The hours without a case, such as 16 and 19, expect an
    // empty reminder.
    void hourReminderChosenOnceAtStart_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("reminder");
        for (int hour = 0; hour < 24; ++hour) {
            QString text;
            switch (hour) {
                case 15:
                    text = QStringLiteral("SVAČINA! Už jsi jedl?");
                    break;
                case 17:
                    text = QStringLiteral("CVIČIT! A pořádně, neflákat to!");
                    break;
                case 18:
                    text = QStringLiteral("VEČEŘE! Čím dřív se najíš, tím dřív usneš:)");
                    break;
                case 20:
                    text = QStringLiteral("DO KOUPELNY! Sprcha probere a osvěží!");
                    break;
                case 21:
                    text = QStringLiteral("SPÁT! Ráno moudřejší večera...");
                    break;
                case 22:
                    text = QStringLiteral("SPÁT!!! Chceš být zítra nevyspalý? Bude ti blbě!");
                    break;
                default:
                    break;
            }
            QTest::addRow("%02d:59", hour) << hour << text;
        }
    }
    void hourReminderChosenOnceAtStart() {
        QFETCH(int, hour);
        QFETCH(QString, reminder);
        FormFixture f;
        // The last minute of the hour shows that the whole hour counts, and puts the next hour
        // just 60 seconds away.
        f.platform.now = QDateTime(QDate(2007, 12, 13), QTime(hour, 59));
        TForm1& form = f.Start();
        QCOMPARE(form.MUpominka->Text(), reminder);
        // At 14:59 the form starts without a reminder, and moving on to 15:59 - 59 minutes, that
        // is 15:00, must not bring up the one for 15. From 23:59 the step also crosses midnight.
        f.platform.now = f.platform.now.addSecs(60);  // the next hour changes nothing
        // The ticks give the running form a chance to look at the moved clock; without them the
        // second comparison would prove nothing.
        f.Ticks(3);
        QCOMPARE(form.MUpominka->Text(), reminder);
    }
};

QTEST_MAIN(DiaryTest)
#include "tst_diary.moc"
