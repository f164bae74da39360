// SPDX-License-Identifier: GPL-3.0-or-later
// Every menu command and the exit button reached as a person reaches them (the action
// triggered, the button clicked): each lands in its own handler, and each row checks what
// only that handler does, so a command wired to the wrong handler fails.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/report_window/Unit6a.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui_test.h"

namespace {

using Action = QAction* (*)(const TForm1&);

// Bytes of aktualne.txt before each run. A row that must not save expects exactly these back,
// although the window holds an unsaved line by then.
const QByteArray kNotes = "[1;Dnes]\r\nkoupit chleba\r\n";
// What a save must leave on disk: the added "mléko" with é as the single byte E9 and the typed \n
// written as \r\n.
const QByteArray kNotesEdited = "[1;Dnes]\r\nkoupit chleba\r\nml\xE9ko\r\n";
// The same text as the fixture's single-byte tip.odn line, decoded; FD there is ý.
const QString kTip = QStringLiteral("Jediný tip");
const QString kQuote = QStringLiteral("Jediný citát");

}  // namespace

// Both tests are table-driven, and each row builds its own FormFixture, so files, windows and
// recorded platform calls never carry over to the next row. Outcomes are read from the form, the
// platform's records and the data files.
class MenuAndButtonTest : public GuiTest {
    Q_OBJECT
private slots:
    void everyMenuCommandReachesItsHandler_data() {
        // Rows hold a function that fetches the action, not the action itself: the form is built
        // only once the row runs.
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("message");  // the one box shown, as a pattern; none if empty
        QTest::addColumn<QString>("page");     // the main window's page afterwards
        QTest::addColumn<QString>("report");   // the report window's page; none if empty
        QTest::addColumn<bool>("notesSaved");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("newTip");
        QTest::addColumn<bool>("newQuote");
        const QString notes = QStringLiteral("Poznámky");
        const QString none;
        // The message column is a regular expression, hence the escaped dot.
        QTest::newRow("Uložit poznámky")
            << Action(&Uloitpoznmky1) << QStringLiteral("Poznámky uloženy\\.") << notes << none
            << true << false << 0 << false << false;
        // The break has just started here, so the command is refused: a box appears, the notes
        // stay unsaved and the program goes on.
        QTest::newRow("Uložit a ukončit program (Esc)")
            << Action(&ZavtprogramEsc1)
            << QStringLiteral("Program nelze ukončit před uplynutím\r.*") << notes << none << false
            << false << 0 << false << false;
        // Triggering the spacer must change nothing, so every expectation is the idle one.
        QTest::newRow("blank spacer")
            << Action(&N1) << none << notes << none << false << false << 0 << false << false;
        // The only row that ends the program. It does so without saving the notes, which tells it
        // apart from the exit button.
        QTest::newRow("Zavřít program (Alt + F4)")
            << Action(&KonecAltF41) << QStringLiteral("Nepovolené ukončení programu!\r.*") << notes
            << none << false << true << 0 << false << false;
        // This row and the next leave the notes page, so they show that the handler also switches
        // to the page of its new text.
        QTest::newRow("Nový citát") << Action(&Citt1) << none << QStringLiteral("Záznam") << none
                                    << false << false << 0 << false << true;
        QTest::newRow("Nový tip") << Action(&ip1) << none << QStringLiteral("Informace") << none
                                  << false << false << 0 << true << false;
        QTest::newRow("Nový zvuk...") << Action(&Playsound1) << none << notes << none << false
                                      << false << 1 << false << false;
        QTest::newRow("Historie") << Action(&Historie) << none << notes
                                  << QStringLiteral("Historie") << false << false << 0 << false
                                  << false;
        QTest::newRow("Nepovolená ukončení")
            << Action(&Nepovolene)
            << QStringLiteral("Z 2 hodin běhu bylo nepovolené ukončení zaznamenáno 1krát\\.")
            << notes << none << false << false << 0 << false << false;
        QTest::newRow("Statistika")
            << Action(&Statistika2) << none << notes << QStringLiteral("Statistika") << false
            << false << 0 << false << false;
        QTest::newRow("Graf") << Action(&Graf1) << none << notes << QStringLiteral("Graf") << false
                              << false << 0 << false << false;
        QTest::newRow("Help") << Action(&Help1) << none << notes << QStringLiteral("Nápověda")
                              << false << false << 0 << false << false;
        QTest::newRow("O programu") << Action(&Oprogramu1) << QStringLiteral("Verze .*") << notes
                                    << none << false << false << 0 << false << false;
    }
    void everyMenuCommandReachesItsHandler() {
        QFETCH(Action, action);
        QFETCH(QString, message);
        QFETCH(QString, page);
        QFETCH(QString, report);
        QFETCH(bool, notesSaved);
        QFETCH(bool, ended);
        QFETCH(int, dialogs);
        QFETCH(bool, newTip);
        QFETCH(bool, newQuote);
        // One tip and one quotation leave a single possible pick, so the exact text can be
        // compared.
        FormFixture f({{"aktualne.txt", kNotes},
                       {"statistika.odn", "\r\n121207 0900 20"},
                       {"tip.odn", "Jedin\xFD tip"},
                       {"citaty.odn", "Jedin\xFD cit\xE1t"}});
        TForm1& form = f.Start();
        // Text goes in at the cursor, so it is moved to the end first. Without this edit a save
        // would not show in the file.
        MAktualne(form)->moveCursor(QTextCursor::End);
        MAktualne(form)->insertPlainText(QStringLiteral("mléko\n"));
        // Emptied so that a text found afterwards can only come from the triggered command.
        MTip(form)->Clear();
        MCitat(form)->Clear();
        // The page the rows call "Poznámky". Starting here makes a switch to "Informace" or
        // "Záznam" visible.
        PageControl1(form)->setCurrentWidget(TabSheet2(form));
        f.platform.music_answers << QString();
        // Set before the trigger, because the box comes up while the handler runs.
        if (!message.isEmpty()) f.platform.ExpectMessageMatching(message);

        QAction* item = action(form);
        QVERIFY(item);
        item->trigger();

        // Checks the count as well as the text: a row without a message fails if any box appears.
        QCOMPARE(f.platform.messages.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(PageControl1(form)->tabText(PageControl1(form)->currentIndex()), page);
        // The report window must exist exactly when the row names a page of it; its tab is read
        // only after that.
        QCOMPARE(bool(form.ReportWindow()), !report.isEmpty());
        if (form.ReportWindow()) {
            QTabWidget* pages = form.ReportWindow()->PageControl1;
            QCOMPARE(pages->tabText(pages->currentIndex()), report);
        }
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), notesSaved ? kNotesEdited : kNotes);
        QCOMPARE(form.TerminationRequested(), ended);
        // Only the forbidden exit may leave this file with content.
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")),
                 ended ? QByteArray("081500") : QByteArray());
        QCOMPARE(f.platform.music_dialogs, dialogs);
        QCOMPARE(MTip(form)->Text(), newTip ? kTip : QString());
        QCOMPARE(MCitat(form)->Text(), newQuote ? kQuote : QString());
    }

    // The button is the allowed exit: disabled during the break, then it asks for an
    // activity, and with one chosen it records the run and ends.
    void exitButtonIsTheAllowedExit_data() {
        QTest::addColumn<bool>("breakOver");
        QTest::addColumn<int>("activity");
        QTest::addColumn<bool>("ended");
        // An activity is already chosen, so the running break alone must hold the button back.
        QTest::newRow("during the break") << false << 7 << false;
        // Index -1 is a combo box with nothing selected.
        QTest::newRow("no activity chosen") << true << -1 << false;
        // Indexes start at 0 and the activities at 1, so index 7 is activity 8, the number
        // expected in statistika.odn.
        QTest::newRow("8 - Zábava") << true << 7 << true;
    }
    void exitButtonIsTheAllowedExit() {
        QFETCH(bool, breakOver);
        QFETCH(int, activity);
        QFETCH(bool, ended);
        FormFixture f({{"aktualne.txt", kNotes}});
        TForm1& form = f.Start();
        form.show();
        MAktualne(form)->moveCursor(QTextCursor::End);
        MAktualne(form)->insertPlainText(QStringLiteral("mléko\n"));
        // Runs the countdown to zero; with the default settings that is 120 ticks.
        if (breakOver) f.Ticks(form.Session().Length());
        ComboBox1(form)->setCurrentIndex(activity);
        // Neither outcome may be there beforehand: the refusal has to move from this page to
        // TabSheet3 by itself.
        PageControl1(form)->setCurrentWidget(TabSheet1(form));
        if (ended) {
            f.platform.ExpectMessage(QStringLiteral(
                "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: 00:00"));
        }

        QTest::mouseClick(Button1(form), Qt::LeftButton);

        QCOMPARE(form.TerminationRequested(), ended);
        // True only for the row with the break over and no activity. Comparing two booleans also
        // proves that the reminder is absent from the other rows.
        QCOMPARE(
            LCinnost2(form)->text() == QStringLiteral("- - - Činnost musí být vyplněna! - - -"),
            breakOver && !ended);
        QCOMPARE(PageControl1(form)->currentWidget(),
                 breakOver && !ended ? TabSheet3(form) : TabSheet1(form));
        // One record is appended for the allowed exit, ending in the activity number; a refused
        // click must record nothing.
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")),
                 ended ? QByteArray("\r\n131207 0815 8") : QByteArray());
        // The allowed exit saves the notes too, and a refused one leaves the file as it was.
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), ended ? kNotesEdited : kNotes);
        // Closes the activity list in case the click left it open; with no list open this does
        // nothing.
        ComboBox1(form)->hidePopup();
    }
};

QTEST_MAIN(MenuAndButtonTest)
#include "tst_menu_and_button.moc"
