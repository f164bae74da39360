// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways out of a run, reached by keys, menu and button as a person would.
#include <QtTest/qtestspontaneevent.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "form_controls.h"
#include "form_fixture.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/run_timer.h"
#include "gui_test.h"

namespace {

// This text is shown in a message box, whereas the demand for an activity below appears in a
// label, so the tests look for the two in different places.
const QString kRefusal =
    QStringLiteral("Program nelze ukončit před uplynutím\rbezpečnostního časového limitu!");
const QString kNeedActivity = QStringLiteral("- - - Činnost musí být vyplněna! - - -");

// A notes file with one section, so a save shows in the file's bytes.
const QByteArray kNotes = "[1;Dnes]\r\nkoupit chleba\r\n";

// One tick is one second of the break. The full length is run even when some ticks have already
// passed, and the surplus ones do no harm to these tests.
void EndBreak(FormFixture& f) { f.Ticks(f.form->Session().Length()); }

// The text goes straight into the editor behind the existing notes. It reaches the file just when
// an exit saves it, which is how the tests tell a saving exit from the others.
void TypeIntoNotes(TForm1& form, const QString& text) {
    MAktualne(form)->moveCursor(QTextCursor::End);
    MAktualne(form)->insertPlainText(text);
}

}  // namespace

class ExitsTest : public GuiTest {
    Q_OBJECT
private slots:
    // Esc from any control, the menu item and the button all go the allowed way.
    void allowedExitIsRefusedDuringTheBreak_data() {
        AddRows<QString>("how", {{"Esc in the window", "esc-window"},
                                 {"Esc in the notes editor", "esc-notes"},
                                 {"Esc in the activity chooser", "esc-combo"},
                                 {"menu item", "menu"}});
    }
    void allowedExitIsRefusedDuringTheBreak() {
        QFETCH(QString, how);
        FormFixture f({{"aktualne.txt", kNotes}});
        TForm1& form = f.Start();
        // 20 of the break's 120 seconds, so the refusal is due whichever way the exit is asked
        // for.
        f.Ticks(20);
        // Ticks go on while the refusal is open.
        f.platform.while_message_open = [&](const QString&) { f.Ticks(3); };
        f.platform.ExpectMessage(kRefusal);
        if (how == "esc-window") QTest::keyClick(&form, Qt::Key_Escape);
        if (how == "esc-notes") QTest::keyClick(MAktualne(form), Qt::Key_Escape);
        // The chooser is editable and its line edit holds the keyboard focus, so the key is sent
        // there; Esc must not end in that control.
        if (how == "esc-combo") QTest::keyClick(ComboBox1(form)->lineEdit(), Qt::Key_Escape);
        if (how == "menu") ZavtprogramEsc1(form)->trigger();
        QCOMPARE(f.platform.messages, QStringList{kRefusal});
        QVERIFY(Timer1(form)->isActive());
        // 20 ticks before the box and 3 while it was open. A break that paused behind the box
        // would show 20.
        QCOMPARE(ProgressBar1(form)->value(), 23);
        // No activity is chosen, yet neither the page nor the label changes: the time limit is
        // checked before the activity.
        QCOMPARE(ComboBox1(form)->currentIndex(), -1);
        QCOMPARE(PageControl1(form)->currentWidget(), TabSheet1(form));
        QVERIFY(LCinnost2(form)->text() != kNeedActivity);
        QVERIFY(!form.TerminationRequested());
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), QByteArray());
    }

    void afterTheBreakAnActivityMustBeChosen() {
        FormFixture f;
        TForm1& form = f.Start();
        // The chooser's list can open just in a visible window.
        form.show();
        EndBreak(f);
        // The second pass shows that a refused attempt leaves the form ready to refuse again in
        // the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Another page is brought to the front and the list is closed, so that the form itself
            // has to switch the page and open the list for the checks to pass.
            PageControl1(form)->setCurrentWidget(TabSheet2(form));
            ComboBox1(form)->hidePopup();
            QTest::keyClick(&form, Qt::Key_Escape);
            QCOMPARE(LCinnost2(form)->text(), kNeedActivity);
            QCOMPARE(PageControl1(form)->currentWidget(), TabSheet3(form));
            // The list may open after the key has been handled, so the check is repeated while
            // events are processed.
            QTRY_VERIFY(ComboBox1(form)->view()->isVisible());
            QVERIFY(!form.TerminationRequested());
            QVERIFY(f.platform.messages.isEmpty());
            QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), QByteArray());
        }
        // The second attempt leaves the list open; it is closed before the form is destroyed.
        ComboBox1(form)->hidePopup();
    }

    void typedTextCountsOnlyWhenItIsAnItem_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("an item's text") << QStringLiteral("8 - Zábava") << true;
        // The beginning of an item is not completed to the whole item, so this counts as no
        // choice.
        QTest::newRow("a part of one") << QStringLiteral("8 - Záb") << false;
        QTest::newRow("something else") << QStringLiteral("spánek") << false;
    }
    void typedTextCountsOnlyWhenItIsAnItem() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        FormFixture f;
        TForm1& form = f.Start();
        EndBreak(f);
        // Setting the edit text does not move the current index, which stays at 2. An exit that
        // trusted the index would accept all three rows and record 3, so the text has to decide.
        ComboBox1(form)->setCurrentIndex(2);  // chosen first, then typed over
        ComboBox1(form)->setEditText(typed);
        if (accepted) {
            // The message is announced just for the accepted row; in the others the form answers
            // in its label and no box may open.
            f.platform.ExpectMessage(QStringLiteral(
                "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: 00:00"));
        }
        form.StiskOK();
        QCOMPARE(form.TerminationRequested(), accepted);
        QCOMPARE(LCinnost2(form)->text() == kNeedActivity, !accepted);
        // The digit belongs to the typed item, 8, and not to index 2, which was chosen first.
        if (accepted)
            QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")).right(1), QByteArray("8"));
    }

    // The record page's controls are made after the rest of the window; the Tab order still
    // goes from them to the exit button, as a keyboard user ends the run.
    void tabFromTheRecordPageReachesTheExitButton() {
        FormFixture f;
        TForm1& form = f.Start();
        form.show();
        // Keyboard focus exists just in an active window, so without this wait the focus checks
        // could fail by chance.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        EndBreak(f);
        PageControl1(form)->setCurrentWidget(TabSheet3(form));
        MCitat(form)->setFocus();
        // Confirms the starting point, so that a failure further down is due to the Tab order and
        // not to the focus never having been set.
        QVERIFY(MCitat(form)->hasFocus());
        QTest::keyClick(MCitat(form), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Button1(form));
    }

    void entertainmentAndEscRecordsSavesAndEnds() {
        FormFixture f({{"aktualne.txt", kNotes}});
        TForm1& form = f.Start();
        TypeIntoNotes(form, QStringLiteral("a mléko\n"));
        EndBreak(f);
        // The item is looked up by its text; its index is 7, which is recorded as 8.
        ComboBox1(form)->setCurrentIndex(ComboBox1(form)->findText(QStringLiteral("8 - Zábava")));
        // The record is on disk before the end message shows.
        QByteArray record_while_message;
        // The callback runs while the end message is open and reads the file at that moment. After
        // the exit it would be too late to tell whether the record or the message came first.
        f.platform.while_message_open = [&](const QString&) {
            record_while_message = f.ReadData(QStringLiteral("odpocnik.dat"));
        };
        f.platform.ExpectMessage(QStringLiteral(
            "Konec přestávky!\rData uložena. Statistika zapsana.\rDélka přestávky: 00:00"));
        QTest::keyClick(ComboBox1(form)->lineEdit(), Qt::Key_Escape);
        QCOMPARE(record_while_message, QByteArray("081518"));
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")), QByteArray("\r\n131207 0815 8"));
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY(
            f.platform.messages[0].startsWith(QStringLiteral("Konec přestávky!\rData uložena.")));
        // The notes are stored with one byte for é, E9, and with CR LF for the line end typed as
        // LF. In the literal the escape stops before k, which is not a hexadecimal digit.
        QVERIFY(f.ReadData(QStringLiteral("aktualne.txt")).contains("a ml\xE9ko\r\n"));
        QVERIFY(form.TerminationRequested());
    }

    void unauthorisedExitAtAnyMoment_data() {
        AddRows<QString>("how", {{"Alt+F4", "alt"},
                                 {"Alt+Shift+F4", "alt-shift"},
                                 {"Ctrl+Alt+F4", "ctrl-alt"},
                                 {"Alt+F4 in the notes editor", "alt-notes"},
                                 {"menu item", "menu"},
                                 {"close request of the window manager", "close"}});
    }
    void unauthorisedExitAtAnyMoment() {
        QFETCH(QString, how);
        FormFixture f({{"aktualne.txt", kNotes}});
        TForm1& form = f.Start();
        TypeIntoNotes(form, QStringLiteral("ztratí se\n"));
        // 30 ticks are well inside the break, where the allowed exit would still be refused.
        f.Ticks(30);
        f.platform.ExpectMessage(QStringLiteral(
            "Nepovolené ukončení programu!\rPopovídáme si o tom příště!\rDélka přestávky: 00:00"));
        if (how == "alt") QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
        // Shift or Ctrl held together with Alt makes no difference.
        if (how == "alt-shift")
            QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
        if (how == "ctrl-alt")
            QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier | Qt::ControlModifier);
        if (how == "alt-notes") QTest::keyClick(MAktualne(form), Qt::Key_F4, Qt::AltModifier);
        if (how == "menu") KonecAltF41(form)->trigger();
        if (how == "close") {
            // As the window system delivers it (sendEvent would take the mark away).
            QCloseEvent close;
            // The spontaneous mark tells the form that the close came from outside the program.
            // With it the close is an unauthorised exit; without it, as in
            // qtsOwnCloseRecordsNothing, nothing is recorded.
            QSpontaneKeyEvent::setSpontaneous(&close);
            qApp->notify(&form, &close);
            QVERIFY(!close.isAccepted());  // the program ends by itself after recording
        }
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), QByteArray("081500"));
        // It is the first run of the day, so a day line is opened even for this exit, with 0 in
        // place of an activity.
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")), QByteArray("\r\n131207 0815 0"));
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY(f.platform.messages[0].startsWith(
            QStringLiteral("Nepovolené ukončení programu!\rPopovídáme si o tom příště!\r")));
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), kNotes);  // not saved
        QVERIFY(form.TerminationRequested());
        // After the request nothing more is handled.
        form.KonecAltF41Click();
        // The break is not over, so a form still listening would answer this with the refusal; the
        // count of one message shows that it does not.
        form.StiskOK();
        QCOMPARE(f.platform.messages.size(), 1);
    }

    // The session manager ends the session by sending the application Quit, and Qt closes
    // every window; a close Qt sends itself is no request of the user. Whatever the moment,
    // nothing is recorded, no box shows, the notes stay as they were and the window closes.
    void qtsOwnCloseRecordsNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("break_over");
        QTest::newRow("session's end, during the break") << "quit" << false;
        // Here everything the allowed exit asks for is met, so a close that went that way would
        // record and save.
        QTest::newRow("session's end, after the break, activity chosen") << "quit" << true;
        QTest::newRow("Qt's close, during the break") << "close" << false;
    }
    void qtsOwnCloseRecordsNothing() {
        QFETCH(QString, how);
        QFETCH(bool, break_over);
        // The last start was at 0715 and the clock says 0815, a distance of 100, so a run recorded
        // by mistake would count and change the log as well as the last-run file.
        const QByteArray last_run = "071511";
        const QByteArray log = "\r\n131207 0715 1";
        FormFixture f(
            {{"aktualne.txt", kNotes}, {"odpocnik.dat", last_run}, {"statistika.odn", log}});
        TForm1& form = f.Start();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TypeIntoNotes(form, QStringLiteral("ztratí se\n"));
        f.Ticks(5);
        if (break_over) {
            EndBreak(f);
            ComboBox1(form)->setCurrentIndex(7);
        }
        if (how == "quit") {
            // Qt answers this event, when sent to the application, by closing the windows itself,
            // so the form gets a close without the spontaneous mark.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            // close() returns true when the window accepted the request, the opposite of the
            // window manager's close above.
            QVERIFY(form.close());
        }
        QVERIFY(!form.isVisible());
        QVERIFY(form.TerminationRequested());
        // Both timers must be stopped, or a tick could still act on a run that has ended.
        QVERIFY(!Timer1(form)->isActive());
        QVERIFY(!Timer2(form)->isActive());
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), last_run);
        QCOMPARE(f.ReadData(QStringLiteral("statistika.odn")), log);
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), kNotes);
        // Nor does anything after it.
        f.Ticks(1);
        form.KonecAltF41Click();
        form.StiskOK();
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), last_run);
    }

    // The exit needs F4 and Alt together: the keys pressed here are F4 alone, F4 with another
    // modifier, and Alt with another key.
    void plainF4AndOtherKeysDoNothing() {
        FormFixture f;
        TForm1& form = f.Start();
        QTest::keyClick(&form, Qt::Key_F4);
        QTest::keyClick(&form, Qt::Key_F4, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(!form.TerminationRequested());
        QVERIFY(f.platform.messages.isEmpty());
    }

    // When recording fails the allowed exit stays in the run, without saving the notes;
    // the unauthorised exit shows the failure and ends anyway, so nobody is trapped.
    void failedRecordingForEachExit_data() {
        AddRows<bool>("allowed", {{"allowed exit", true}, {"unauthorised exit", false}});
    }
    void failedRecordingForEachExit() {
        QFETCH(bool, allowed);
        FormFixture f({{"aktualne.txt", kNotes}});
        TForm1& form = f.Start();
        TypeIntoNotes(form, QStringLiteral("nové\n"));
        // The break is run out for both exits, so the allowed one cannot be held back by the time
        // limit, and with an activity chosen below the recording is all that can stop it.
        EndBreak(f);
        // The log disappears during the run: the append cannot succeed.
        QFile::remove(f.dataDir() + QStringLiteral("statistika.odn"));
        // The swap comes after Start(), which would otherwise fail by itself and show the error
        // too early.
        QDir(f.dataDir()).mkdir(QStringLiteral("statistika.odn"));
        f.platform.ExpectError(QStringLiteral("Soubor .*statistika\\.odn: Is a directory"));
        if (allowed) {
            ComboBox1(form)->setCurrentIndex(0);
            QTest::keyClick(&form, Qt::Key_Escape);
        } else {
            QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
        }
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("statistika.odn")));
        QCOMPARE(f.ReadData(QStringLiteral("odpocnik.dat")), QByteArray());  // left as it was
        // The notes are unchanged in both rows, for different reasons: the unauthorised exit does
        // not save them, and the allowed one saves them just after a successful recording.
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), kNotes);
        // The one result that differs between the rows: the allowed exit can be tried again, the
        // unauthorised one ends the run.
        QCOMPARE(form.TerminationRequested(), !allowed);
    }
};

QTEST_MAIN(ExitsTest)
#include "tst_exits.moc"
