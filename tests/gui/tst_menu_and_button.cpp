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

#include "form_fixture.h"
#include "gui/Unit6a.h"
#include "gui/widgets.h"

namespace {

// Drives the main form through its QAction objects and its exit button, with a fake platform
// standing in for message boxes, file dialogs and the sound. A table maps an action's name to the
// form member that holds it, so the data rows can name a command as text. The menu test puts the
// form into a known state, triggers one action and compares the same set of effects in every row,
// so a row also fails on an effect that belongs to another command. The button test varies the
// break and the chosen activity instead. Both tests build a new form per row.
struct MenuItem {
    const char* name;
    QAction* TForm1::*action;
};
// Pointers to members, not to actions: the actions exist only once a form does, so the table stays
// constant and is applied to the form of the current row.
const MenuItem kMenu[] = {
    {"Uloitpoznmky1", &TForm1::Uloitpoznmky1},
    {"ZavtprogramEsc1", &TForm1::ZavtprogramEsc1},
    {"N1", &TForm1::N1},
    {"KonecAltF41", &TForm1::KonecAltF41},
    {"Citt1", &TForm1::Citt1},
    {"ip1", &TForm1::ip1},
    {"Playsound1", &TForm1::Playsound1},
    {"Historie", &TForm1::Historie},
    {"Nepovolene", &TForm1::Nepovolene},
    {"Statistika2", &TForm1::Statistika2},
    {"Help1", &TForm1::Help1},
    {"Oprogramu1", &TForm1::Oprogramu1},
};

QAction* ActionNamed(TForm1& form, const QString& name) {
    for (const MenuItem& item : kMenu) {
        if (name == QLatin1String(item.name)) return form.*item.action;
    }
    // A name missing from the table gives null, which the test catches with QVERIFY before it
    // triggers anything.
    return nullptr;
}

const QByteArray kNotes = "[1;Dnes]\r\nkoupit chleba\r\n";
// The notes after the test types "mléko" and a line feed at their end: on disk the é is the single
// byte E9 and the line ends in CR LF, so the comparison covers encoding and line ends too.
const QByteArray kNotesEdited = "[1;Dnes]\r\nkoupit chleba\r\nml\xE9ko\r\n";
const QString kTip = QStringLiteral("Jediný tip");
const QString kQuote = QStringLiteral("Jediný citát");

}  // namespace

class MenuAndButtonTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitGuiTests(); }

    // Qt Test pairs this with the slot of the same name without _data. The values of a row must
    // follow the order and types of the columns, and the names must match the QFETCH calls.
    void everyMenuCommandReachesItsHandler_data() {
        QTest::addColumn<QString>("action");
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
        QTest::newRow("Uložit poznámky") << "Uloitpoznmky1" << QStringLiteral("Poznámky uloženy\\.")
                                         << notes << none << true << false << 0 << false << false;
        // The one row in which the edited notes reach the disk.
        QTest::newRow("Uložit a ukončit program (Esc)")
            << "ZavtprogramEsc1" << QStringLiteral("Program nelze ukončit před uplynutím\r.*")
            << notes << none << false << false << 0 << false << false;
        QTest::newRow("blank spacer")
            << "N1" << none << notes << none << false << false << 0 << false << false;
        // Ends the program without saving: the typed line must not reach the notes file, though
        // the exit itself is recorded in odpocnik.dat.
        QTest::newRow("Zavřít program (Alt + F4)")
            << "KonecAltF41" << QStringLiteral("Nepovolené ukončení programu!\r.*") << notes << none
            << false << true << 0 << false << false;
        QTest::newRow("Nový citát") << "Citt1" << none << QStringLiteral("Záznam") << none << false
                                    << false << 0 << false << true;
        QTest::newRow("Nový tip") << "ip1" << none << QStringLiteral("Informace") << none << false
                                  << false << 0 << true << false;
        QTest::newRow("Nový zvuk...")
            << "Playsound1" << none << notes << none << false << false << 1 << false << false;
        QTest::newRow("Historie") << "Historie" << none << notes << QStringLiteral("Historie")
                                  << false << false << 0 << false << false;
        // Comes from the seeded log entry "121207 0900 20": its last field has two digits, so 2
        // hours, and one of them is 0, so 1 unauthorised exit.
        QTest::newRow("Nepovolená ukončení")
            << "Nepovolene"
            << QStringLiteral("Z 2 hodin běhu bylo nepovolené ukončení zaznamenáno 1krát\\.")
            << notes << none << false << false << 0 << false << false;
        QTest::newRow("Statistika")
            << "Statistika2" << none << notes << QStringLiteral("Statistika") << false << false << 0
            << false << false;
        QTest::newRow("Help") << "Help1" << none << notes << QStringLiteral("Nápověda") << false
                              << false << 0 << false << false;
        QTest::newRow("O programu") << "Oprogramu1" << QStringLiteral("Verze 1\\.6, 09/12/07.*")
                                    << notes << none << false << false << 0 << false << false;
    }
    void everyMenuCommandReachesItsHandler() {
        QFETCH(QString, action);
        QFETCH(QString, message);
        QFETCH(QString, page);
        QFETCH(QString, report);
        QFETCH(bool, notesSaved);
        QFETCH(bool, ended);
        QFETCH(int, dialogs);
        QFETCH(bool, newTip);
        QFETCH(bool, newQuote);
        FormFixture f;
        f.WriteData(QStringLiteral("aktualne.txt"), kNotes);
        f.WriteData(QStringLiteral("statistika.odn"), "\r\n121207 0900 20");
        // With one tip and one quote on file the pick is certain, so the text can be compared
        // exactly.
        f.WriteData(QStringLiteral("tip.odn"), "Jedin\xFD tip");
        f.WriteData(QStringLiteral("citaty.odn"), "Jedin\xFD cit\xE1t");
        TForm1& form = f.Start();
        // The seeded notes end in a line break, so the end of the text is an empty line and the
        // insertion becomes a line of its own.
        form.MAktualne->moveCursor(QTextCursor::End);
        form.MAktualne->insertPlainText(QStringLiteral("mléko\n"));
        // Emptied so that a text found there afterwards was put there by the command and not at
        // start.
        form.MTip->Clear();
        form.MCitat->Clear();
        // The notes page is the starting point: rows that expect "Poznámky" prove that the page
        // was left alone, the other two that the command switched it.
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        // An empty answer for the file dialog, so the sound command can be counted by its dialog
        // without a new file being opened.
        f.platform.music_answers << QString();
        if (!message.isEmpty()) f.platform.ExpectMessageMatching(message);

        QAction* item = ActionNamed(form, action);
        QVERIFY(item);
        item->trigger();

        // Checked in both directions: a command with no expected box must not show one.
        QCOMPARE(f.platform.messages.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(form.PageControl1->tabText(form.PageControl1->currentIndex()), page);
        QCOMPARE(bool(form.ReportWindow), !report.isEmpty());
        if (form.ReportWindow) {
            QTabWidget* pages = form.ReportWindow->PageControl1;
            QCOMPARE(pages->tabText(pages->currentIndex()), report);
        }
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), notesSaved ? kNotesEdited : kNotes);
        QCOMPARE(form.TerminationRequested, ended);
        // Written by the unauthorised exit alone; in the other rows it has to read as empty.
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")),
                 ended ? QByteArray("081500") : QByteArray());
        QCOMPARE(f.platform.music_dialogs, dialogs);
        QCOMPARE(form.MTip->Text(), newTip ? kTip : QString());
        QCOMPARE(form.MCitat->Text(), newQuote ? kQuote : QString());
    }

    // The button is the allowed exit: disabled during the break, then it asks for an
    // activity, and with one chosen it records the run and ends.
    void exitButtonIsTheAllowedExit_data() {
        QTest::addColumn<bool>("breakOver");
        QTest::addColumn<int>("activity");
        QTest::addColumn<bool>("ended");
        // An activity is chosen here on purpose: the refusal can then come only from the break,
        // not from an empty choice.
        QTest::newRow("during the break") << false << 7 << false;
        // In a QComboBox the index -1 means that nothing is selected.
        QTest::newRow("no activity chosen") << true << -1 << false;
        QTest::newRow("8 - Zábava") << true << 7 << true;
    }
    void exitButtonIsTheAllowedExit() {
        QFETCH(bool, breakOver);
        QFETCH(int, activity);
        QFETCH(bool, ended);
        FormFixture f;
        f.WriteData(QStringLiteral("aktualne.txt"), kNotes);
        TForm1& form = f.Start();
        form.show();
        form.MAktualne->moveCursor(QTextCursor::End);
        form.MAktualne->insertPlainText(QStringLiteral("mléko\n"));
        // As many ticks as the progress bar's maximum carry the break to its end without waiting
        // for real time.
        if (breakOver) f.Ticks(form.ProgressBar1->Max());
        form.ComboBox1->setCurrentIndex(activity);
        // Set after the ticks, so that a later move to another page can be put down to the click.
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        if (ended) {
            f.platform.ExpectMessage(QStringLiteral(
                "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: 00:00"));
        }

        // A simulated mouse click, not a call of the handler: a disabled button ignores it, which
        // is what the first row relies on.
        QTest::mouseClick(form.Button1, Qt::LeftButton);

        QCOMPARE(form.TerminationRequested, ended);
        // The prompt belongs to one case, break over and no activity. During the break the click
        // must not get as far as asking.
        QCOMPARE(form.LCinnost2->text() == QStringLiteral("- - - Činnost musí být vyplněna! - - -"),
                 breakOver && !ended);
        QCOMPARE(form.PageControl1->currentWidget(),
                 breakOver && !ended ? form.TabSheet3 : form.TabSheet1);
        // The list counts from 0 and the log from 1, so index 7 is written as 8. The entry carries
        // its line break in front, not behind.
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")),
                 ended ? QByteArray("\r\n131207 0815 8") : QByteArray());
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), ended ? kNotesEdited : kNotes);
        // Closes the drop-down list if it is open, so that no popup outlives the row.
        form.ComboBox1->hidePopup();
    }
};

// Supplies a main with the QApplication that widgets need. The .moc include has to follow because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MenuAndButtonTest)
#include "tst_menu_and_button.moc"
