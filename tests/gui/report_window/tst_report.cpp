// SPDX-License-Identifier: GPL-3.0-or-later
// The report window and the count of unauthorised exits, through the menu handlers.
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

#include "core/diary/report.h"
#include "form_controls.h"
#include "form_fixture.h"
#include "gui/report_window/Unit6a.h"
#include "gui/report_window/report_view.h"
#include "gui/widgets/run_timer.h"
#include "gui_test.h"

namespace {

// Two records after an empty first line, each with a date (ddmmyy), a start time (hhmm) and a run
// of digits. The number of digits is the length in hours, and each digit names what was done:
// "315" is 3 hours, "20" is 2 hours. In the history the digits read from last to first, so "20"
// gives "Alt+F4!" (0) and then "Moje" (2). There is no line end after the last record, so bytes
// appended to the log extend that record.
const QByteArray kExampleLog = "\r\n131207 0815 315\r\n141207 0905 20";

using Command = void (TForm1::*)();

// The history page of a shown report window over the example log.
struct ShownHistory {
    // The log has to be in place before HistorieClick, because that call builds the report window
    // and the window keeps the texts of its creation. The constructor returns only once the window
    // is exposed, so the tests can grab pixels and send mouse events straight away.
    ShownHistory() {
        f.WriteData(QStringLiteral("statistika.odn"), kExampleLog);
        f.Start().HistorieClick();
        view = f.form->ReportWindow()->MHistorie;
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    }
    // Owns the main form, which in turn owns the report window, so view is valid only as long as
    // this member lives.
    FormFixture f;
    ReportView* view = nullptr;
};

// The rightmost column of a line of the view that holds ink.
int InkRight(ReportView* view, int line) {
    // Works on a grab of what is really painted, so the line must be scrolled into view first. Ink
    // is any pixel darker than mid-grey. The result is an x within the viewport, or -1 when the
    // line holds no dark pixel.
    const QImage image = view->viewport()->grab().toImage();
    const int top = view->PositionOf(line, 0).y();
    int right = -1;
    // The second condition stops at the foot of the picture, so a line cut off by the lower edge
    // is scanned only as far as it shows.
    for (int y = top; y < top + view->LineHeight() && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
        }
    }
    return right;
}

}  // namespace

// Each test builds its own FormFixture, puts the data files in place, starts the main form and
// calls its menu handlers directly. The report window is reached through ReportWindow(), which
// stays null until the first command that needs it. As the texts are fixed when that window is
// created, a test must write its files before its first report command.
class ReportTest : public GuiTest {
    Q_OBJECT
private slots:
    void windowLooksAsDesigned() {
        FormFixture f;
        TForm1& form = f.Start();
        // Starting the form does not create the report window; the first command does.
        QVERIFY(!form.ReportWindow());
        form.HistorieClick();
        TForm3* report = form.ReportWindow();
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("Odpočník - rozšířené"));
        // It has a parent and is still a top-level window, so both this and the next check are
        // needed.
        QVERIFY(report->isWindow());
        QCOMPARE(report->parentWidget(), &form);  // owned: destroyed with the main window
        QCOMPARE(report->PageControl1->count(), 4);
        QCOMPARE(report->PageControl1->widget(0), report->TabHistorie);
        QCOMPARE(report->PageControl1->widget(1), report->TabNapoveda);
        QCOMPARE(report->PageControl1->widget(2), report->TabStatistika);
        QCOMPARE(report->PageControl1->tabText(0), QStringLiteral("Historie"));
        QCOMPARE(report->PageControl1->tabText(1), QStringLiteral("Nápověda"));
        QCOMPARE(report->PageControl1->tabText(2), QStringLiteral("Statistika"));
        QCOMPARE(report->PageControl1->widget(3), report->TabGraf);
        QCOMPARE(report->PageControl1->tabText(3), QStringLiteral("Graf"));
        // The padded columns and the bars line up only in a fixed-pitch font that has the
        // bar glyph at the width of a digit.
        const QFont font = report->MStatistika->font();
        // Asks QFontInfo, not the font itself, because the requested family may be missing and Qt
        // then silently takes another one.
        QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
        const QFontMetrics metrics(font);
        // 0x2588 is the full block from which the bars of the statistics are built.
        QVERIFY(metrics.inFontUcs4(0x2588));
        QCOMPARE(metrics.horizontalAdvance(QChar(0x2588)), metrics.horizontalAdvance(QChar('0')));
        QVERIFY(!report->MNapoveda->isReadOnly());
        // The history page is a ReportView and the other two are text edits, so the loop goes
        // through their common base, which has the scroll bar policy and the font.
        for (QAbstractScrollArea* memo : {static_cast<QAbstractScrollArea*>(report->MHistorie),
                                          static_cast<QAbstractScrollArea*>(report->MNapoveda),
                                          static_cast<QAbstractScrollArea*>(report->MStatistika)}) {
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(memo->font(), font);
        }
    }

    void eachCommandShowsItsPage_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("page");
        // The casts give each cell exactly the type of the column, which QtTest checks when the
        // row is added.
        QTest::newRow("Historie") << Command(&TForm1::HistorieClick) << 0;
        QTest::newRow("Help") << Command(&TForm1::Help1Click) << 1;
        QTest::newRow("Statistika") << Command(&TForm1::Statistika2Click) << 2;
        QTest::newRow("Graf") << Command(&TForm1::Graf1Click) << 3;
    }
    void eachCommandShowsItsPage() {
        QFETCH(Command, command);
        QFETCH(int, page);
        FormFixture f;
        TForm1& form = f.Start();
        // Taken after the start, so that only what the command itself adds is counted, whatever
        // the start already did.
        const int brought = f.platform.bring_to_front;
        (form.*command)();
        TForm3* report = form.ReportWindow();
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->PageControl1->currentIndex(), page);
        QCOMPARE(f.platform.bring_to_front, brought + 1);
        // Another command with the window open only switches the page.
        form.Statistika2Click();
        // Statistika and Help run in between so that the command under test has to switch the page
        // back. For the Help row the page is already right, and the command must leave it there.
        form.Help1Click();
        (form.*command)();
        // The same pointer means that the open window was reused and no second one built.
        QCOMPARE(form.ReportWindow(), report);
        QCOMPARE(report->PageControl1->currentIndex(), page);
    }

    void closingHidesAndLaterCommandsReuseTheTextsOfCreation() {
        FormFixture f({{"statistika.odn", kExampleLog}});
        TForm1& form = f.Start();
        form.HistorieClick();
        TForm3* report = form.ReportWindow();
        // Kept for the comparison after the window is closed and opened again.
        const QString history = report->MHistorie->toPlainText();
        QVERIFY(history.contains(QStringLiteral(" Datum: 14.12.2007, pátek")));
        report->close();
        QVERIFY(!report->isVisible());
        // Closing only hides the window; the form still holds the same object, so report may be
        // used below.
        QCOMPARE(form.ReportWindow(), report);
        // The log is not read again: a later change (or loss) of it does not show.
        QFile::remove(f.dataDir() + QStringLiteral("statistika.odn"));
        form.Statistika2Click();
        QCOMPARE(form.ReportWindow(), report);
        QVERIFY(report->isVisible());
        QCOMPARE(report->PageControl1->currentWidget(), report->TabStatistika);
        QCOMPARE(report->MHistorie->toPlainText(), history);
        // The file is gone by now, so the two days can only come from the text made along with the
        // window, although this page had not been shown before.
        QVERIFY(report->MStatistika->toPlainText().contains(QStringLiteral("  Celkem dní: 2")));
        // Not modal, and the break goes on.
        QVERIFY(!report->isModal());
        QVERIFY(Timer1(form)->isActive());
    }

    void textsUseTheLocaleTheTickCountAndTheClock() {
        // Today by the platform's clock (13.12.2007), 30 days before, and tomorrow.
        FormFixture f({{"statistika.odn", kExampleLog},
                       {"odlozene.odn", "131207 2\r\n131107 1\r\n141207 4\r\n"}});
        // 50 hours and 5 minutes in milliseconds: 3005 minutes, or 180,300,000. The page shows
        // 02:05, because whole days are dropped: 50 - 2 * 24 = 2.
        f.platform.tick = (50u * 60 + 5) * 60 * 1000;
        TForm1& form = f.Start();
        form.Statistika2Click();
        // The checks below go by line index, so a line added to or taken from the statistics moves
        // all the later ones.
        const QStringList lines = form.ReportWindow()->MStatistika->toPlainText().split('\n');
        // The two records hold 3 and 2 hours, so the mean is 5 / 2, written with the decimal comma
        // of the locale.
        QCOMPARE(lines.value(6), QStringLiteral("  Průměrná délka běhu: 2,5h"));
        QCOMPARE(lines.value(8), QStringLiteral("  Od startu Windows: 02:05"));
        // The newest day comes first, with one block for each hour.
        QCOMPARE(lines.value(12), QStringLiteral("  pá 14.12.2007 ██ (2)"));
        QCOMPARE(lines.value(13), QStringLiteral("  čt 13.12.2007 ███ (3)"));
        QCOMPARE(lines.value(26), QStringLiteral("  Zábava        0x"));
        // mid(27) runs to the end of the text, so this also proves that nothing follows. The total
        // is 2 + 1 + 4 = 7. Of these only today's 2 count for the last 30 days: the day exactly 30
        // days back is already outside, and so is tomorrow.
        QCOMPARE(lines.mid(27), QStringList({QString(), QStringLiteral("  Odložené přestávky: 7"),
                                             QStringLiteral("  Odložené přestávky za posledních "
                                                            "30 dní: 2")}));
        const QStringList history = form.ReportWindow()->MHistorie->toPlainText().split('\n');
        QCOMPARE(history.value(8), QStringLiteral(" Datum: 13.12.2007, čtvrtek"));
    }

    void brokenLogGivesTheErrorTextsButKeepsTheHelp() {
        // The first record is sound and the second has an impossible date. One bad record is
        // enough to replace both texts as a whole; the good day is not shown on its own.
        FormFixture f({{"statistika.odn", "\r\n131207 0815 3\r\n000000 0815 3"},
                       {"odpocnik.hlp", "P\xF8\x65st\xE1vka\r\n\r\nKonec"}});
        TForm1& form = f.Start();
        form.Help1Click();
        TForm3* report = form.ReportWindow();
        QCOMPARE(report->MHistorie->toPlainText(), QString::fromUtf8(odp::kHistoryUnavailable));
        QCOMPARE(report->MStatistika->toPlainText(),
                 QString::fromUtf8(odp::kStatisticsUnavailable));
        // windows-1250 text, its CR LF line ends as lines of the memo.
        QCOMPARE(report->MNapoveda->toPlainText(), QStringLiteral("Přestávka\n\nKonec"));
        QCOMPARE(report->MNapoveda->blockCount(), 3);
        // The damaged log is reported only inside the pages, with no error box.
        QVERIFY(f.platform.errors.isEmpty());
    }

    void helpFallsBackWhenTheFileCannotBeRead_data() {
        // Two ways to fail: there is nothing under the name, or there is a folder, which exists
        // but cannot be read as a file.
        AddRows<bool>("asFolder", {{"missing", false}, {"a folder", true}});
    }
    void helpFallsBackWhenTheFileCannotBeRead() {
        QFETCH(bool, asFolder);
        FormFixture f({{"statistika.odn", kExampleLog}});
        if (asFolder) QDir(f.dataDir()).mkdir(QStringLiteral("odpocnik.hlp"));
        TForm1& form = f.Start();
        form.Help1Click();
        QCOMPARE(form.ReportWindow()->MNapoveda->toPlainText(),
                 QStringLiteral("Nápověda není dostupná. Soubor odpocnik.hlp nebyl nalezen."));
        // The other pages do not depend on the help file.
        QVERIFY(form.ReportWindow()->MHistorie->toPlainText().startsWith(
            QStringLiteral("\n Datum: 14.12.2007")));
    }

    void sampleHelpFileLoads() {
        const QByteArray source = qgetenv("ODP_SOURCE_DIR");
        // The path comes from the environment, so a run by hand without it skips this test and
        // does not fail.
        if (source.isEmpty()) QSKIP("no source directory given");
        QFile sample(QString::fromLocal8Bit(source) + QStringLiteral("/data/odpocnik.hlp"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        FormFixture f({{"odpocnik.hlp", sample.readAll()}});
        TForm1& form = f.Start();
        form.Help1Click();
        const QString help = form.ReportWindow()->MNapoveda->toPlainText();
        // These four checks stand for correct decoding: a Czech word stem with its accents, a
        // bracket mark that stays plain text, no carriage return left from the CR LF line ends,
        // and no replacement character for an undecodable byte.
        QVERIFY(help.contains(QStringLiteral("přestávk")));
        QVERIFY(help.contains(QStringLiteral("[1;")));
        QVERIFY(!help.contains(QChar('\r')));
        QVERIFY(!help.contains(QChar(0xFFFD)));
    }

    void historyLinesReadInOrderAndScroll() {
        ShownHistory h;
        ReportView* view = h.view;
        const QStringList expected{QString(),
                                   QStringLiteral(" Datum: 14.12.2007, pátek"),
                                   QStringLiteral(" Spuštění: 09:05"),
                                   QStringLiteral(" Doba běhu: 2h"),
                                   QString(),
                                   QStringLiteral("   Alt+F4!"),
                                   QStringLiteral("   Moje"),
                                   QString(),
                                   QStringLiteral(" Datum: 13.12.2007, čtvrtek")};
        // Seven lines for 14.12. (an empty one, three of facts, an empty one, two activities) and
        // eight for 13.12., which has three activities.
        QCOMPARE(view->lineCount(), 15);
        for (int i = 0; i < expected.size(); ++i) QCOMPARE(view->line(i), expected[i]);
        QCOMPARE(view->line(14), QStringLiteral("   Práce s PC"));
        // Lines stand one below the other, one line height apart.
        QCOMPARE(view->PositionOf(2, 0).y() - view->PositionOf(1, 0).y(), view->LineHeight());
        // A window too short for every line scrolls by keys to the last one and back.
        view->window()->resize(view->window()->width(), 6 * view->LineHeight());
        // The scroll range follows the resize only once the layout has been done, so this waits
        // for it; the keys below would do nothing while the maximum is 0.
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->firstVisibleLine(), 1);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->firstVisibleLine(), view->verticalScrollBar()->maximum());
        // The last line must lie wholly inside the viewport at the end of the range, not cut off
        // by its lower edge.
        QVERIFY(view->PositionOf(14, 0).y() + view->LineHeight() <= view->viewport()->height());
        QVERIFY(InkRight(view, 14) > 0);  // "Práce s PC" is drawn at the foot
        QTest::keyClick(view, Qt::Key_PageUp);
        QVERIFY(view->firstVisibleLine() < view->verticalScrollBar()->maximum());
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view->firstVisibleLine(), 0);
    }

    void draggingSelectsAndCtrlCCopiesTheExactText_data() {
        // QPoint serves as a pair here: x is the line and y the column. The end column is not
        // included, so columns 1 to 6 of " Datum: ..." give "Datum".
        QTest::addColumn<QPoint>("from");  // line, column
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("copied");
        QTest::newRow("within a line") << QPoint(1, 1) << QPoint(1, 6) << QStringLiteral("Datum");
        QTest::newRow("across lines")
            << QPoint(2, 11) << QPoint(5, 6) << QStringLiteral("09:05\n Doba běhu: 2h\n\n   Alt");
        // A drag from right to left gives the same text as one from left to right; the h at column
        // 13 stays out.
        QTest::newRow("backwards")
            << QPoint(3, 13) << QPoint(3, 1) << QStringLiteral("Doba běhu: 2");
        QTest::newRow("a click alone") << QPoint(1, 3) << QPoint(1, 3) << QString();
    }
    void draggingSelectsAndCtrlCCopiesTheExactText() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, copied);
        ShownHistory h;
        ReportView* view = h.view;
        // A known text, so that the row without a selection can show that Ctrl+C leaves the
        // clipboard alone when there is nothing to copy.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // Aims at half the height of the line, so that rounding at its upper edge cannot hit the
        // line above.
        const QPoint middle(0, view->LineHeight() / 2);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {},
                          view->PositionOf(from.x(), from.y()) + middle);
        QTest::mouseMove(view->viewport(), view->PositionOf(to.x(), to.y()) + middle);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                            view->PositionOf(to.x(), to.y()) + middle);
        QCOMPARE(view->selectedText(), copied);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 copied.isEmpty() ? QStringLiteral("before") : copied);
        // The selected part of the first line is drawn on the highlight colour, the rest not.
        if (!copied.isEmpty()) {
            // Puts the two ends in reading order, by line and then by column. For the backwards
            // row first becomes (3, 1), although the drag began at (3, 13).
            const QPoint first = std::min(from, to, [](QPoint a, QPoint b) {
                return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
            });
            const QPoint last = first == from ? to : from;
            // When the selection goes on to a later line, its part of the first line reaches the
            // end of that line. In the row across lines this is column 16 of " Spuštění: 09:05".
            const int end = last.x() == first.x() ? last.y() : int(view->line(first.x()).size());
            const QRgb highlight = view->palette().color(QPalette::Highlight).rgb();
            const QImage image = view->viewport()->grab().toImage();
            // The share of pixels between two columns that have exactly the highlight colour. The
            // columns must differ, or the area is zero; the rows with a selection start at column
            // 1 or later, so the part before it is never empty.
            const auto share = [&](int column_from, int column_to) {
                // QRect includes its bottom right corner, so one pixel is taken off to keep out
                // the next column and the next line.
                const QRect cells(
                    view->PositionOf(first.x(), column_from),
                    view->PositionOf(first.x(), column_to) + QPoint(-1, view->LineHeight() - 1));
                int count = 0;
                for (int y = cells.top(); y <= cells.bottom(); ++y) {
                    for (int x = cells.left(); x <= cells.right(); ++x) {
                        count += image.pixel(x, y) == highlight;
                    }
                }
                return double(count) / (cells.width() * cells.height());
            };
            // The glyphs cover part of the highlight and their smoothed edges have other colours,
            // so the share stays well under 1; 0.4 leaves room for that.
            QVERIFY(share(first.y(), end) > 0.4);
            QCOMPARE(share(0, first.y()), 0.0);
        }
    }

    void ctrlACopiesEverythingAndTypedTextIsNeverSaved() {
        ShownHistory h;
        ReportView* view = h.view;
        const QString text = view->toPlainText();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
        // The page is a memo: typing edits it where the user clicked, and the edit goes
        // nowhere but the screen.
        QVERIFY(!view->Editor());
        const QPoint middle(0, view->LineHeight() / 2);
        // Column 1 is just before the D of " Datum", so the typed text has to land after the
        // leading space.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->PositionOf(1, 1) + middle);
        QTest::keyClicks(view, QStringLiteral("abc"));
        // Takes back the c, which shows that editing keys work as well as letters. What remains is
        // "ab".
        QTest::keyClick(view, Qt::Key_Backspace);
        QVERIFY(view->Editor());
        QVERIFY(view->Editor()->hasFocus());
        QStringList lines = text.split(QLatin1Char('\n'));
        lines[1].insert(1, QStringLiteral("ab"));
        QCOMPARE(view->toPlainText(), lines.join(QLatin1Char('\n')));
        // Compared with the file on disk, byte for byte.
        QCOMPARE(h.f.ReadData(QStringLiteral("statistika.odn")), kExampleLog);
        // Scrolling keys alone never start editing.
        ShownHistory fresh;
        // Needs a window in which nobody has typed, because the first one already has its editor.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Home}) {
            QTest::keyClick(fresh.view, key);
        }
        QVERIFY(!fresh.view->Editor());
    }

    void textIsShownAndCopiedAsItIsNeverAsMarkup() {
        ShownHistory h;
        ReportView* view = h.view;
        // A tag, an entity and a line break element: read as markup, each would vanish or turn
        // into something else.
        const QString markup = QStringLiteral("<b>tučně</b> &amp; <br>x");
        view->setPlainText(markup + QStringLiteral("\n&lt;"));
        QCOMPARE(view->lineCount(), 2);
        QCOMPARE(view->line(0), markup);
        QCOMPARE(view->line(1), QStringLiteral("&lt;"));
        // Drawn as the characters themselves: the ink runs as wide as the whole text.
        const int width = view->fontMetrics().horizontalAdvance(markup);
        // As markup only a few of the 24 characters would be drawn, far short of nine tenths of
        // the full width. The last character is an x, so the ink really reaches the end.
        QVERIFY2(InkRight(view, 0) > view->PositionOf(0, 0).x() + width * 9 / 10,
                 qPrintable(QString::number(InkRight(view, 0))));
        view->selectAll();
        view->copy();
        QCOMPARE(QApplication::clipboard()->text(), markup + QStringLiteral("\n&lt;"));
    }

    void unauthorisedExitsAreCountedAfreshEveryTime() {
        FormFixture f({{"statistika.odn", kExampleLog}});
        TForm1& form = f.Start();
        // "315" and "20" together have five digits, one of them 0, the mark of an unauthorised
        // exit: 5 hours and one exit. Both messages are announced before the first click that
        // shows one.
        f.platform.ExpectMessage(
            QStringLiteral("Z 5 hodin běhu bylo nepovolené ukončení zaznamenáno 1krát."));
        f.platform.ExpectMessage(
            QStringLiteral("Z 6 hodin běhu bylo nepovolené ukončení zaznamenáno 2krát."));
        form.NepovoleneClick();
        // The last record grows from "20" to "200", which makes 6 hours and two exits. The second
        // click must read the file again to see it.
        f.WriteData(QStringLiteral("statistika.odn"), kExampleLog + "0");
        form.NepovoleneClick();
        QCOMPARE(f.platform.messages,
                 QStringList({QStringLiteral("Z 5 hodin běhu bylo nepovolené ukončení "
                                             "zaznamenáno 1krát."),
                              QStringLiteral("Z 6 hodin běhu bylo nepovolené ukončení "
                                             "zaznamenáno 2krát.")}));
        QVERIFY(!form.ReportWindow());  // the count needs no report window
    }

    void unreadableLogShowsTheErrorBoxAndNoCount() {
        FormFixture f;
        TForm1& form = f.Start();
        // Removed after the start, so it is the handler that meets the missing file.
        QFile::remove(f.dataDir() + QStringLiteral("statistika.odn"));
        // The expected text is a regular expression, because the folder in front of the name
        // differs from run to run. The system's own message is escaped, as it may hold characters
        // with a meaning in a pattern.
        f.platform.ExpectError(
            QStringLiteral("Soubor .*statistika\\.odn: ") +
            QRegularExpression::escape(QString::fromLocal8Bit(strerror(ENOENT))));
        form.NepovoleneClick();
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("statistika.odn")));
        QVERIFY(f.platform.errors[0].contains(QString::fromLocal8Bit(strerror(ENOENT))));
    }
};

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
