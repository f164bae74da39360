// SPDX-License-Identifier: GPL-3.0-or-later
// What the diary shows at start: the created files, the last-run summary, the greeting or the
// running time, the penalty, the hour reminder and the run-hours gauge with its colours.
#include <QLabel>
#include <QMap>
#include <QtTest>

#include "core/break/format.h"
#include "form_controls.h"
#include "form_fixture.h"
#include "gui/widgets/colours.h"
#include "gui_test.h"

namespace {

// A log whose last line is a day line of `date` with `digits`.
QByteArray LogEndingWith(const QByteArray& date, const QByteArray& digits) {
    // The older day line carries four digits, so a reader that took the wrong line would report 4
    // runs. LogEndingWith("131207", "31") ends in "131207 0700 31" with no line break after it,
    // and the expected count is 2.
    return "\r\n101207 0700 1234\r\n" + date + " 0700 " + digits;
}

// The texts are written with CR between their lines, while the tooltips are compared with LF, so
// the separator is exchanged here.
QString Hint(const char* text) { return QString::fromUtf8(text).replace('\r', '\n'); }

}  // namespace

// Each test builds its own FormFixture and puts files, settings or clock in place before Start(),
// because the form reads them while starting. The fixture's clock stands at 08:15 on 13 December
// 2007 unless a test moves it, so in the logs 131207 means today and 121207 yesterday.
class DiaryTest : public GuiTest {
    Q_OBJECT
private slots:
    void freshInstallCreatesBothFilesInOrder() {
        FormFixture f({{"aktualne.txt", QByteArray()}});
        // Both boxes open inside Start(), so they have to be announced before it is called.
        f.platform.ExpectMessage(QStringLiteral("Soubor odpocnik.dat vytvoren."));
        f.platform.ExpectMessage(QStringLiteral("Soubor statistika.odn vytvoren."));
        TForm1& form = f.Start(false);
        // Comparing the whole list checks the order of the boxes and also that no third one
        // appeared.
        QCOMPARE(f.platform.messages,
                 QStringList({QStringLiteral("Soubor odpocnik.dat vytvoren."),
                              QStringLiteral("Soubor statistika.odn vytvoren.")}));
        QVERIFY(f.platform.errors.isEmpty());
        QVERIFY(form.StartupCompleted());
        QVERIFY(f.DataExists(QStringLiteral("odpocnik.dat")));
        // Both files are created with zero bytes. The first day line, with its leading CR LF, is
        // written at exit and not here.
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), QByteArray());
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")), QByteArray());

        // With an empty last-run file the form falls back to Komunikace, the activity of digit 1,
        // and treats the last exit as an allowed one.
        QCOMPARE(MNaposledy1(form)->Text(), QStringLiteral("Naposledy: Komunikace"));
        QCOMPARE(LStart(form)->text(), QStringLiteral("Vítej na první dnešní přestávce!"));
        QCOMPARE(MPrestavka(form)->Text(),
                 QStringLiteral("Přestávka nastavena na 02:00 min, konec za:"));
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("02:00"));
        QCOMPARE(LHodin(form)->text(), QStringLiteral("0"));
        QCOMPARE(ProgressBar2(form)->value(), 0);
        QCOMPARE(ProgressBar2(form)->toolTip(), Hint("Nepřeháněj to!!!\rNemá to cenu!"));
        // Grey marks the first run of a day, and an empty log has no line for today.
        QCOMPARE(TextColour(LHodin(form)), odp::colours::kGrey);
        QCOMPARE(ProgressBar2(form)->BarColour(), odp::colours::kGrey);
        QCOMPARE(TextColour(MNaposledy1(form)), odp::colours::kGrey);
        QCOMPARE(ProgressBar1(form)->BarColour(), odp::colours::kGrey);
        QCOMPARE(form.State().StartTime, std::string("0815"));
        QVERIFY(!form.State().LastExitUnauthorized);
    }

    void summaryNamesTheLastRunAndTheLastDaysRunsNewestFirst() {
        // In the last-run file 0815 is the start time, and the two zeros after it are what an
        // Alt+F4 exit leaves; an allowed exit writes 1 and the activity's digit there. The log
        // ends with yesterday's line, so the summary and the hours come from the last day
        // recorded, even when that is not today.
        FormFixture f({{"odpocnik.dat", "081500"}, {"statistika.odn", "\r\n121207 0815 315"}});
        TForm1& form = f.Start();
        // The digits 315 are read from the right: 5 is Různé, 1 is Komunikace and 3 is Práce s PC.
        QCOMPARE(MNaposledy1(form)->Text(),
                 QStringLiteral("Naposledy: Ukončení!!!\n"
                                "Za dobu běhu: Různé | Komunikace | Práce s PC | "));
        QCOMPARE(form.State().HoursToday, uint8_t{3});
        QVERIFY(form.State().LastExitUnauthorized);
        QVERIFY(f.platform.messages.isEmpty());
    }

    // The penalty needs two things together: the log's last line is today's, and the last run
    // ended without permission. The first three rows meet both and then drop one at a time; the
    // others vary the numbers that make up the length.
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
        auto penalty = [](const char* time) {
            return QStringLiteral("Za nepovolené ukončení navyšuji přestávku na %1 min, zbývá:")
                .arg(QLatin1String(time));
        };
        // The normal 120 seconds times a patience of 3, which applies with empty settings, gives
        // 360 seconds, shown as 06:00.
        QTest::newRow("later run, unauthorised")
            << QByteArray("131207") << QByteArray("070000") << QByteArray() << later
            << penalty("06:00") << 360;
        QTest::newRow("later run, allowed") << QByteArray("131207") << QByteArray("070013")
                                            << QByteArray() << later << normal << 120;
        QTest::newRow("first run, unauthorised") << QByteArray("121207") << QByteArray("070000")
                                                 << QByteArray() << first << normal << 120;
        // A factor of 1 leaves the break at 120 seconds, yet the penalty wording still appears:
        // the text follows the condition, not the resulting length.
        QTest::newRow("patience 1")
            << QByteArray("131207") << QByteArray("070000")
            << QByteArray("[Deaktivace]\r\ntrpelivost=1\r\n") << later << penalty("02:00") << 120;
        QTest::newRow("patience 0")
            << QByteArray("131207") << QByteArray("070000")
            << QByteArray("[Deaktivace]\r\ntrpelivost=0\r\n") << later << penalty("00:00") << 0;
        // 2000000000 seconds fit in an int, but three times as many, 6000000000, do not. The
        // length stops at 2147483647, which is 35791394 minutes (2147483640 seconds) and 7
        // seconds.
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
        // Two digits stand for two counted runs, hence "2 hodin" in the greeting of the later
        // runs.
        f.WriteData(QStringLiteral("statistika.odn"), LogEndingWith(logDate, "31"));
        TForm1& form = f.Start();
        QCOMPARE(LStart(form)->text(), greeting);
        QCOMPARE(MPrestavka(form)->Text(), breakLine);
        QCOMPARE(form.Session().Length(), length);
        // No tick has run yet, so the whole length must still be left.
        QCOMPARE(form.Session().SecondsLeft(), length);
        QCOMPARE(LHodiny(form)->text(), QString::fromStdString(odp::FormatMinSec(length)));
    }

    // The rows cover both ends of each colour band: 1 and 2 are green, 3 and 4 yellow, 5 and 6
    // red, and 7 and 9 black.
    void gaugeHintAndColour_data() {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<odp::Rgb>("colour");
        namespace c = odp::colours;
        const char* const too_much = "Nepřeháněj to!!!\rNemá to cenu!";
        const struct {
            const char* name;
            const char* digits;
            int position;
            const char* hint;
            odp::Rgb colour;
        } rows[] = {
            {"0", "", 0, too_much, c::kBlack},
            {"1", "3", 1, "Po hodině je člověk celkem fit.\rPauza ale neuškodí!", c::kGreen},
            {"2", "31", 2, "Už 2 hodiny - to to utíká, co?\rZacvič si aspoň!", c::kGreen},
            {"3", "315", 3, "3 hodiny, už se pomalu dostavuje únava.\rDej si přestávku!",
             c::kYellow},
            {"4", "3150", 4,
             "4 hodiny je už dost\r(bolí už oči, trochu hlava, šíje)... 15 minut pauza!",
             c::kYellow},
            {"5", "31502", 5, "5 hodin - končit, nemá to cenu!\r Bude ti zítra blbě!", c::kRed},
            {"6", "315028", 6,
             "6 hodin - zítra ti bude blbě\r(nechuť k jídlu, nevolnost, bolest hlavy, očí)...",
             c::kRed},
            {"7", "3150284", 7, too_much, c::kBlack},
            {"9 fills the bar", "315028466", 8, too_much, c::kBlack},
        };
        for (const auto& r : rows) {
            QTest::newRow(r.name) << QByteArray(r.digits) << r.position << Hint(r.hint) << r.colour;
        }
    }
    void gaugeHintAndColour() {
        QFETCH(QByteArray, digits);
        QFETCH(int, position);
        QFETCH(QString, hint);
        QFETCH(odp::Rgb, colour);
        // The same digits are tried as today's line and as yesterday's. Number, position and hint
        // must agree in both passes; just the colours depend on whether the day has a run yet.
        for (const bool first_run : {false, true}) {
            FormFixture f({{"odpocnik.dat", "070013"}});
            const QByteArray date = first_run ? "121207" : "131207";
            f.WriteData(QStringLiteral("statistika.odn"),
                        digits.isEmpty() ? QByteArray("\r\n") : LogEndingWith(date, digits));
            TForm1& form = f.Start();
            // The label shows the real count while the bar stops at 8, so nine digits give the
            // text "9" and the value 8.
            QCOMPARE(LHodin(form)->text(), QString::number(digits.size()));
            QCOMPARE(ProgressBar2(form)->value(), position);
            QCOMPARE(ProgressBar2(form)->toolTip(), hint);
            QCOMPARE(LHodin(form)->toolTip(),
                     QStringLiteral("Přibližná doba běhu počítače v hodinách"));
            // An empty log has no line for today either.
            const bool grey = first_run || digits.isEmpty();
            const odp::Rgb shown = grey ? odp::colours::kGrey : colour;
            QCOMPARE(TextColour(LHodin(form)), shown);
            QCOMPARE(ProgressBar2(form)->BarColour(), shown);
            // Two truth values are compared here: on a later run this asks that the colour is not
            // grey, without fixing which one it is.
            QCOMPARE(TextColour(MNaposledy1(form)) == odp::colours::kGrey, grey);
            QCOMPARE(ProgressBar1(form)->BarColour(), odp::colours::kGrey);
        }
    }

    void hourReminderChosenOnceAtStart_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("reminder");
        // For an hour that is not in the map, value() returns an empty string, and the memo must
        // then be empty too.
        const QMap<int, QString> reminders{
            {15, QStringLiteral("SVAČINA! Už jsi jedl?")},
            {17, QStringLiteral("CVIČIT! A pořádně, neflákat to!")},
            {18, QStringLiteral("VEČEŘE! Čím dřív se najíš, tím dřív usneš:)")},
            {20, QStringLiteral("DO KOUPELNY! Sprcha probere a osvěží!")},
            {21, QStringLiteral("SPÁT! Ráno moudřejší večera...")},
            {22, QStringLiteral("SPÁT!!! Chceš být zítra nevyspalý? Bude ti blbě!")},
        };
        for (int hour = 0; hour < 24; ++hour) {  // no reminder in the other hours
            QTest::addRow("%02d:59", hour) << hour << reminders.value(hour);
        }
    }
    void hourReminderChosenOnceAtStart() {
        QFETCH(int, hour);
        QFETCH(QString, reminder);
        FormFixture f;
        // One minute before the full hour, so that the 60 seconds added below cross into the next
        // one. From 14:59 the clock goes to 15:00, where a reminder chosen anew would change from
        // empty to the one for 15.
        f.platform.now = QDateTime(QDate(2007, 12, 13), QTime(hour, 59));
        TForm1& form = f.Start();
        QCOMPARE(MUpominka(form)->Text(), reminder);
        f.platform.now = f.platform.now.addSecs(60);  // the next hour changes nothing
        // The ticks give the form a chance to look at the moved clock; without them the second
        // comparison would prove little.
        f.Ticks(3);
        QCOMPARE(MUpominka(form)->Text(), reminder);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it, where the
// full declaration is known.
QTEST_MAIN(DiaryTest)
#include "tst_diary.moc"
