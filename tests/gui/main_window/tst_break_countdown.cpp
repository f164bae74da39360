// SPDX-License-Identifier: GPL-3.0-or-later
// The break countdown driven tick by tick through its handler.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "core/version.h"
#include "form_controls.h"
#include "form_fixture.h"
#include "gui/main_window/run_state.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/run_timer.h"
#include "gui_test.h"

// Each test builds its own form through a local FormFixture, moves the countdown with Ticks(), and
// reads the result from the widgets, from form.Session() and from the doubles in f.platform. No
// state passes between tests or between data rows, so each case counts its ticks from a fresh
// start. The wall clock, f.platform.now, is set apart from the ticks, so a test can move either
// one alone. Settings have to be written, and messages raised while starting have to be announced,
// before Start(). Slots ending in _data fill the table for the slot of the same name, which then
// runs once per row.
class BreakCountdownTest : public GuiTest {
    Q_OBJECT
private slots:
    void stateRightAfterStart() {
        FormFixture f;
        TForm1& form = f.Start();
        QCOMPARE(PageControl1(form)->currentWidget(), TabSheet1(form));
        // Index -1 means that no activity is chosen, although the box already shows its prompt.
        // The eight real entries sit at indexes 0 to 7 and carry numbers one higher, so index 7
        // reads "8 - ...".
        QCOMPARE(ComboBox1(form)->currentIndex(), -1);
        QCOMPARE(ComboBox1(form)->currentText(), QStringLiteral("- - - vyberte činnost - - -"));
        QCOMPARE(ComboBox1(form)->count(), 8);
        QCOMPARE(ComboBox1(form)->itemText(7), QStringLiteral("8 - Zábava"));
        // The button stays disabled for the whole break; breakEndsWithTheLastTick checks the
        // moment it is released.
        QVERIFY(!Button1(form)->isEnabled());
        QCOMPARE(Button1(form)->toolTip(), QStringLiteral("Povolené ukončení programu"));
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("02:00"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Odpočník:o)"));
        QCOMPARE(form.Session().Length(), 120);
        QCOMPARE(ProgressBar1(form)->value(), 0);
        QCOMPARE(ProgressBar1(form)->BarColour(), odp::colours::kGrey);
        QCOMPARE(LStatus(form)->text(), QStringLiteral("- - - přestávka - - -"));
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kGrey);
        QVERIFY(Timer1(form)->isActive());
        QVERIFY(!Timer2(form)->isActive());
        QCOMPARE(form.Session().SecondsLeft(), 120);
        // The countdown to the first notice starts at 10 ticks. The expected value is written as
        // uint8_t because the counter is one byte wide, which the wrapping tests below depend on.
        QCOMPARE(form.Session().NoticeCountdown(), uint8_t{10});
        QVERIFY(f.platform.errors.isEmpty());
        QCOMPARE(LDatum(form)->text(), QStringLiteral("13.prosinec 2007, čtvrtek, 08:15"));
    }

    void firstTickShowsTimeLeft() {
        FormFixture f;
        TForm1& form = f.Start();
        // The clock jumps 61 seconds but only one tick follows. The time left drops by one second,
        // from 02:00 to 01:59, while the date line moves on to 08:16: the break is measured in
        // ticks, the date line in clock time.
        f.platform.now = f.platform.now.addSecs(61);
        f.Ticks(1);
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Odpočník:o)     Do konce přestávky zbývá: 01:59 min"));
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("01:59"));
        QCOMPARE(ProgressBar1(form)->value(), 1);
        QCOMPARE(LDatum(form)->text(), QStringLiteral("13.prosinec 2007, čtvrtek, 08:16"));
    }

    // The date line follows every change of what it shows, whichever way the clock moves.
    void dateLineFollowsTheClock_data() {
        QTest::addColumn<QDateTime>("later");
        QTest::addColumn<QString>("shown");
        const QDate day(2007, 12, 13);
        // Only the seconds differ here, so the text must stay as it was.
        QTest::newRow("same minute") << QDateTime(day, QTime(8, 15, 59))
                                     << QStringLiteral("13.prosinec 2007, čtvrtek, 08:15");
        QTest::newRow("next minute")
            << QDateTime(day, QTime(8, 16)) << QStringLiteral("13.prosinec 2007, čtvrtek, 08:16");
        // The minute number is 15 in both times, so a refresh decided by the minute alone would
        // leave 08:15 standing.
        QTest::newRow("next hour, same minute")
            << QDateTime(day, QTime(9, 15)) << QStringLiteral("13.prosinec 2007, čtvrtek, 09:15");
        // Hour and minute match the start and the clock runs backwards, so only a comparison that
        // includes the date, in either direction, brings up the new day.
        QTest::newRow("a day back, same time") << QDateTime(day.addDays(-1), QTime(8, 15, 30))
                                               << QStringLiteral("12.prosinec 2007, středa, 08:15");
        // Day, month and time are all equal and just the year differs. The weekday has to be
        // worked out again too: Thursday in 2007 becomes Saturday in 2008.
        QTest::newRow("a year on, same time") << QDateTime(day.addYears(1), QTime(8, 15))
                                              << QStringLiteral("13.prosinec 2008, sobota, 08:15");
    }
    void dateLineFollowsTheClock() {
        QFETCH(QDateTime, later);
        QFETCH(QString, shown);
        FormFixture f;
        TForm1& form = f.Start();
        // One tick at the starting time comes first, so that the later time meets a date line that
        // the handler has already dealt with.
        f.Ticks(1);
        f.platform.now = later;
        f.Ticks(1);
        QCOMPARE(LDatum(form)->text(), shown);
        // A further minute checks that the line goes on following after the jump, also when the
        // jump went back. The expected text comes from FormatDateLine, since it differs from row
        // to row.
        f.platform.now = f.platform.now.addSecs(60);
        f.Ticks(1);
        QCOMPARE(LDatum(form)->text(), FormatDateLine(f.platform.now));
    }

    // The first wait is 10 ticks whatever impulz says; the setting counts only from the first
    // notice on. The second notice therefore falls on tick 10 plus the interval: 10 + 30 = 40, or
    // 10 + 1 = 11.
    void firstNoticeComesWithTheTenthTickWhateverTheInterval_data() {
        QTest::addColumn<QByteArray>("impulz");
        QTest::addColumn<int>("secondNoticeTick");
        QTest::newRow("default") << QByteArray() << 20;
        QTest::newRow("30") << QByteArray("[Limity]\r\nimpulz=30\r\n") << 40;
        // The interval is kept in eight bits: 266 - 256 = 10, which gives the same second notice
        // as the default, on tick 20.
        QTest::newRow("266 keeps the low byte") << QByteArray("[Limity]\r\nimpulz=266\r\n") << 20;
        QTest::newRow("1") << QByteArray("[Limity]\r\nimpulz=1\r\n") << 11;
    }
    void firstNoticeComesWithTheTenthTickWhateverTheInterval() {
        QFETCH(QByteArray, impulz);
        QFETCH(int, secondNoticeTick);
        FormFixture f;
        TForm1& form = f.StartWithSettings(impulz);
        // After eight ticks the countdown has gone from 10 to 2 and the start text is still grey.
        // The colour changes on the ninth tick, one before the notice.
        f.Ticks(8);
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kGrey);
        f.Ticks(1);  // 9th: the start text turns silver
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kSilver);
        QCOMPARE(LStatus(form)->text(), QStringLiteral("- - - přestávka - - -"));
        QCOMPARE(f.platform.stretches, 0);
        f.Ticks(1);  // 10th: the first notice and the stretch
        QVERIFY(LStatus(form)->text().startsWith(QStringLiteral("- - - ")));
        QVERIFY(LStatus(form)->text().endsWith(QStringLiteral("  - - -")));
        QVERIFY(LStatus(form)->text() != QStringLiteral("- - - přestávka - - -"));
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kBlack);
        QCOMPARE(f.platform.stretches, 1);
        QVERIFY(form.Session().ScreenRaised());
        const QString first = LStatus(form)->text();
        int tick = 10;
        // Walks up to the tick just before the second notice and checks that the first text stays
        // put. With the default that is ticks 11 to 19; with an interval of 1 the second notice is
        // already next and the body does not run.
        while (tick < secondNoticeTick - 1) {
            f.Ticks(1);
            ++tick;
            QCOMPARE(LStatus(form)->text(), first);
        }
        // The next notice replaces the text (it may draw the same remark again, so the
        // colour tells: black again after the silver second).
        f.Ticks(1);
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kBlack);
        // The countdown equals the interval only when it has just been reloaded, so this shows
        // that a notice fell on this very tick even if the same remark was drawn twice.
        QCOMPARE(form.Session().NoticeCountdown(), form.Session().NoticeInterval());
        QCOMPARE(f.platform.stretches, 1);  // once per run
    }

    // The notices draw from the program's one generator and never seed it: seeded here, the
    // remarks that follow are known. The numbers these seeds give are 0 and 3, 11 and 12,
    // 14 and 27, 33 and 16; without a seed (no tip or quote file at start) 33 and 33.
    void noticesAreTheGeneratorsNextDraws_data() {
        QTest::addColumn<bool>("seeded");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("seed 119") << true << 119u
                                  << QStringLiteral("Přestávka slouží k odpočinku...")
                                  << QStringLiteral("Nemáš na něco chuť?");
        QTest::newRow("seed 7") << true << 7u << QStringLiteral("Kuk!")
                                << QStringLiteral("Pracuj do noci! :]");
        QTest::newRow("seed 4") << true << 4u << QStringLiteral("Seď křivě! :]")
                                << QStringLiteral("Vem si švihadlo ty kašpare!");
        // Seed 5 and the unseeded generator both open with number 33, so only the second remark
        // tells these two rows apart.
        QTest::newRow("seed 5") << true << 5u << QStringLiteral("Taky už jsi unavenej?")
                                << QStringLiteral("Práce nade vše! :]");
        QTest::newRow("never seeded") << false << 0u << QStringLiteral("Taky už jsi unavenej?")
                                      << QStringLiteral("Taky už jsi unavenej?");
    }
    void noticesAreTheGeneratorsNextDraws() {
        QFETCH(bool, seeded);
        QFETCH(uint, seed);
        QFETCH(QString, first);
        QFETCH(QString, second);
        FormFixture f;
        TForm1& form = f.Start();
        // Seeding comes after Start() and before the first tick, so that nothing done while
        // starting can use up or replace the sequence, and the first notice takes the first number
        // after the seed.
        if (seeded) form.Random().Seed(seed);
        f.Ticks(10);
        QCOMPARE(LStatus(form)->text(),
                 QStringLiteral("- - - ") + first + QStringLiteral("  - - -"));
        // With the default interval of 10 the second notice falls on tick 20, so these ten ticks
        // bring exactly one more draw.
        f.Ticks(10);
        QCOMPARE(LStatus(form)->text(),
                 QStringLiteral("- - - ") + second + QStringLiteral("  - - -"));
    }

    // A tip drawn from the menu seeds that same generator from the fast counter: seed 502
    // draws the third of three tips, and the next notice is number 7.
    void aTipDrawSeedsTheGeneratorTheNoticesDrawFrom() {
        FormFixture f({{"tip.odn", "prvni\r\ndruhy\r\ntreti\r\n"}});
        TForm1& form = f.Start();
        f.platform.counter = 501;
        // The tip has to be drawn before the ticks: it seeds the generator and takes the first
        // number, and the notice on tick 10 takes the one after it.
        ip1(form)->trigger();
        QCOMPARE(MTip(form)->Text(), QStringLiteral("treti"));
        f.Ticks(10);
        QCOMPARE(LStatus(form)->text(), QStringLiteral("- - - Nebolí tě už oči?  - - -"));
    }

    // 256 does not fit in eight bits and is kept as 0. The first notice on tick 10 reloads the
    // countdown with 0, the next tick takes it below zero to 255, and 255 more bring it back to 0.
    // The second notice is thus on tick 266, which is 256 after the first.
    void noticeIntervalZeroWrapsTo256Ticks() {
        FormFixture f;
        // The break is lengthened to 1000 seconds because the default 120 would be over long
        // before tick 266.
        TForm1& form = f.StartWithSettings("[Limity]\r\nimpulz=256\r\nprestavka=1000\r\n");
        f.Ticks(10);
        QCOMPARE(form.Session().NoticeInterval(), uint8_t{0});
        QCOMPARE(form.Session().NoticeCountdown(), uint8_t{0});
        f.Ticks(1);
        QCOMPARE(form.Session().NoticeCountdown(), uint8_t{255});
        f.Ticks(255);
        QCOMPARE(form.Session().NoticeCountdown(), uint8_t{0});
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kBlack);
    }

    // Pins the width of the counter: 255 + 1 gives 0 in a uint8_t, where a wider type would hold
    // 256. No form is needed, as RunState can be used by itself.
    void runStateCountersWrapAtEightBits() {
        RunState s;
        s.HoursToday = 255;
        ++s.HoursToday;
        QCOMPARE(s.HoursToday, uint8_t{0});
    }

    void noticeLosesBoldAndKeepsOtherStyles() {
        FormFixture f;
        TForm1& form = f.Start();
        // The font is copied from the label, changed and set back, so that the label differs from
        // its start only in being bold and italic. The tenth tick must then clear the bold flag in
        // the existing font and not put a fresh font in its place, which would lose the italics.
        QFont font = LStatus(form)->font();
        font.setBold(true);
        font.setItalic(true);
        LStatus(form)->setFont(font);
        f.Ticks(10);
        QVERIFY(!LStatus(form)->font().bold());
        QVERIFY(LStatus(form)->font().italic());
    }

    void breakEndsWithTheLastTick() {
        FormFixture f;
        TForm1& form = f.Start();
        // At 119 ticks one second is left and nothing may be released yet; the 120th tick makes
        // the whole change at once. With the default interval a notice is due on that tick as well
        // (10, 20, ... 120), so the closing text also has to win over the remark.
        f.Ticks(119);
        QVERIFY(!form.Session().Finished());
        QVERIFY(!Button1(form)->isEnabled());
        f.Ticks(1);
        QVERIFY(form.Session().Finished());
        QVERIFY(!Timer1(form)->isActive());
        QVERIFY(Button1(form)->isEnabled());
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("00:00"));
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Odpočník:o)     Do konce přestávky zbývá: 00:00 min"));
        QCOMPARE(LStatus(form)->text(),
                 QStringLiteral("Konec přestávky! Nyní můžete program ukončit..."));
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kGreen);
        QCOMPARE(TextColour(LHodiny(form)), odp::colours::kGreen);
        QCOMPARE(ProgressBar1(form)->BarColour(), odp::colours::kGreen);
        QVERIFY(f.platform.music.calls.contains(QStringLiteral("pause")));
        // The whole list is compared, so the end sound must have been played exactly once and from
        // the data directory. For the music it is enough that a pause is among the calls.
        QCOMPARE(f.platform.end_sounds, QStringList{f.dataDir() + QStringLiteral("konec.wav")});
    }

    // The end is noticed only inside a tick, after a second has been taken off: 0 becomes -1, the
    // clock shows -00:01 and the break still finishes. A test for exactly zero would miss this
    // case. The run is over well before tick 10, so there is no stretch.
    void zeroLengthBreakEndsWithTheFirstTick() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\nprestavka=0\r\n");
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("00:00"));
        f.Ticks(1);
        QVERIFY(form.Session().Finished());
        QCOMPARE(ProgressBar1(form)->value(), 0);
        QCOMPARE(LHodiny(form)->text(), QStringLiteral("-00:01"));
        QCOMPARE(f.platform.stretches, 0);
    }

    // With a length of 10 the first notice and the end meet on tick 10. Both take effect, as the
    // window is still stretched once, but the closing text and its green must be what remains on
    // the label.
    void endAndNoticeOnTheSameTick() {
        FormFixture f;
        TForm1& form = f.StartWithSettings("[Limity]\r\nprestavka=10\r\n");
        f.Ticks(10);
        QCOMPARE(f.platform.stretches, 1);
        QCOMPARE(LStatus(form)->text(),
                 QStringLiteral("Konec přestávky! Nyní můžete program ukončit..."));
        QCOMPARE(TextColour(LStatus(form)), odp::colours::kGreen);
    }

    void negativeBreakLengthFallsBackWithAMessage() {
        FormFixture f;
        f.WriteSettings("[Limity]\r\nprestavka=-5\r\n");
        // The message appears while the form is starting, so it has to be expected before Start().
        f.platform.ExpectMessage(QStringLiteral(
            "Délka přestávky \"prestavka\" nesmí být záporná.\rPlatí výchozích 120 sekund."));
        TForm1& form = f.Start();
        QCOMPARE(form.Session().Length(), 120);
        QCOMPARE(f.platform.messages.size(), 1);
    }

    // The setting picks a colour by number, also in hexadecimal written with 0x or $. Values on
    // either side of the range, here 5 and -1, give the same grey as no setting at all.
    void formColourFromSettings_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("none") << QByteArray() << QColor(192, 192, 192);
        QTest::newRow("1") << QByteArray("1") << QColor(0, 128, 0);
        QTest::newRow("2") << QByteArray("2") << QColor(192, 220, 192);
        QTest::newRow("0x3") << QByteArray("0x3") << QColor(0, 0, 128);
        QTest::newRow("$4") << QByteArray("$4") << QColor(128, 128, 128);
        QTest::newRow("5") << QByteArray("5") << QColor(192, 192, 192);
        QTest::newRow("-1") << QByteArray("-1") << QColor(192, 192, 192);
    }
    void formColourFromSettings() {
        QFETCH(QByteArray, value);
        QFETCH(QColor, colour);
        FormFixture f;
        // The "none" row writes no settings, so it covers an absent value and not an empty one.
        if (!value.isEmpty()) f.WriteSettings("[Barvy]\r\nformular=" + value + "\r\n");
        TForm1& form = f.Start();
        QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), colour);
    }

    void aboutBoxBeginsWithTheVersion() {
        FormFixture f;
        TForm1& form = f.Start();
        // The version of project(), which the package carries too.
        f.platform.ExpectMessageMatching(QStringLiteral("Verze ") +
                                         QRegularExpression::escape(QLatin1String(odp::kVersion)) +
                                         QStringLiteral(", 09/12/07\r\r.*"));
        Oprogramu1(form)->trigger();
        QCOMPARE(f.platform.messages.size(), 1);
    }

    void menuCaptions() {
        FormFixture f;
        TForm1& form = f.Start();
        QCOMPARE(Kuk1(form)->title(), QStringLiteral("&Program"));
        QCOMPARE(ZavtprogramEsc1(form)->text(), QStringLiteral("Uložit a ukončit program (Esc)"));
        QCOMPARE(KonecAltF41(form)->text(), QStringLiteral("&Zavřít program (Alt + F4)"));
        QCOMPARE(N1(form)->text(), QStringLiteral(" "));
        QCOMPARE(Dal1(form)->title(), QStringLiteral("&Úpravy"));
        QCOMPARE(Playsound1(form)->text(), QStringLiteral("Nový &zvuk..."));
        // The settings window, then its schedule page last, opened through what the program
        // gives the window.
        QStringList edits;
        // The captions are gathered in menu order and compared as one list, so an added, missing
        // or moved entry fails, and so does a changed shortcut letter, since the & is part of the
        // text.
        for (const QAction* action : Dal1(form)->actions()) edits << action->text();
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(edits,
                 (QStringList{QStringLiteral("Nový &citát"), QStringLiteral("Nový &tip"),
                              QStringLiteral("Nový &zvuk..."), QStringLiteral("&Nastavení..."),
                              QStringLiteral("&Rozvrh přestávek...")}));
        QStringList opened;
        // Both callbacks note their call only when the form itself is passed as parent, so the
        // final list proves the order and the parent together. They hold references to locals of
        // this test and must not be called after it returns.
        form.SetSettingsWindow([&opened, &form](QWidget* parent) {
            if (parent == &form) opened << QStringLiteral("settings");
        });
        form.SetScheduleWindow([&opened, &form](QWidget* parent) {
            if (parent == &form) opened << QStringLiteral("schedule");
        });
        Nastaveni1(form)->trigger();
        Dal1(form)->actions().constLast()->trigger();
        QCOMPARE(opened, (QStringList{QStringLiteral("settings"), QStringLiteral("schedule")}));
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(Statistika1(form)->title(), QStringLiteral("&Zobrazit"));
        QCOMPARE(Nepovolene(form)->text(), QStringLiteral("&Nepovolená ukončení"));
        // The chart comes last, with a letter of its own.
        QStringList shown;
        for (const QAction* action : Statistika1(form)->actions()) shown << action->text();
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("&Historie"), QStringLiteral("&Nepovolená ukončení"),
                              QStringLiteral("&Statistika"), QStringLiteral("&Graf")}));
        QCOMPARE(N8pov2da1(form)->title(), QStringLiteral("Nápověda"));
        QCOMPARE(PageControl1(form)->tabText(2), QStringLiteral("Záznam"));
    }

    // The bar grows in the same repaint of the window as the clock's new time: whenever the
    // bar is painted during a tick, the clock already shows what that tick leaves.
    void barGrowsInOneRepaintWithTheClock() {
        FormFixture f;
        TForm1& form = f.Start();
        // An unexposed window gets no paint events, so the form is shown and waited for. The
        // events still pending are then processed, to keep the paints of the first showing out of
        // the count.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
        // Notes what the clock label reads at each paint of the bar. It returns false so that the
        // bar still paints itself. eventFilter is an ordinary virtual function, so this local
        // class can do without Q_OBJECT, which local classes cannot have.
        struct ClockAtBarPaint : QObject {
            const QLabel* clock = nullptr;
            QStringList seen;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) seen << clock->text();
                return false;
            }
        } watch;
        // The label has to be set before the filter is installed, because each paint event reads
        // through this pointer.
        watch.clock = LHodiny(form);
        ProgressBar1(form)->installEventFilter(&watch);
        int bar_paints = 0;
        for (int tick = 0; tick < 8; ++tick) {
            watch.seen.clear();
            f.Ticks(1);
            // Each text seen during the tick must equal the one left after it. If the bar were
            // painted ahead of the clock, the list would hold the previous second.
            for (const QString& clock : watch.seen) QCOMPARE(clock, LHodiny(form)->text());
            bar_paints += static_cast<int>(watch.seen.size());
        }
        // A single tick need not repaint the bar, but without any paint in the eight ticks the
        // comparisons above would have checked nothing.
        QVERIFY(bar_paints > 0);
    }

    void panelKeepsItsSizeAndStaysCentred() {
        FormFixture f;
        TForm1& form = f.Start();
        form.show();
        // The size is taken after show(), once the layout has been applied, so that it is the size
        // the user sees that must survive the resize.
        const QSize panel = Panel1(form)->size();
        form.resize(1600, 1000);
        QCoreApplication::processEvents();
        QCOMPARE(Panel1(form)->size(), panel);
        const QPoint centre = Panel1(form)->geometry().center();
        const QPoint middle = form.centralWidget()->rect().center();
        // One pixel of slack is needed because QRect::center() works in whole numbers: a span of
        // 1600 pixels runs from 0 to 1599 and has its centre at 799, not 799.5.
        QVERIFY(qAbs(centre.x() - middle.x()) <= 1);
        QVERIFY(qAbs(centre.y() - middle.y()) <= 1);
    }
};

// Supplies main() with the application object that the widgets need. The class with Q_OBJECT is
// defined in this source and not in a header, so the generated .moc has to be included after it.
QTEST_MAIN(BreakCountdownTest)
#include "tst_break_countdown.moc"
