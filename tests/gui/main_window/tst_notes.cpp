// SPDX-License-Identifier: GPL-3.0-or-later
// The notes page: the notes step at start, switching sections, saving and its failures.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>
#include <csignal>

#include "core/files/cp1250.h"
#include "form_controls.h"
#include "form_fixture.h"
#include "gui_test.h"

namespace {

// Test texts are written in UTF-8 and stored as the windows-1250 the files hold.
QByteArray Cp(const char* utf8) { return QByteArray::fromStdString(odp::Utf8ToCp1250(utf8)); }

// The text before the first header counts as section 0, here "úvod". The bytes already have the
// form a save produces, with CRLF line ends and headers numbered from 1, so saving without edits
// must give back exactly this content.
const QByteArray kTwoSections =
    Cp("úvod\r\n[1;Práce]\r\nnapsat zprávu\r\n[2;Nákupy]\r\nchléb\r\nmléko\r\n");
const QString kSaved = QStringLiteral("Poznámky uloženy.");
const QString kSaveFailed = QStringLiteral("Chyba při ukládání poznámek.");
// The label text expected while no notes are loaded. Once they are, it is replaced by "Sekce: "
// and a title.
const QString kDesignLabel = QStringLiteral("(max. od 1 do 9, syntaxe: [X;popis])");

// What the user does when picking an entry from the open list.
void Choose(TForm1& form, int index) {
    // Setting the index from code does not emit activated(), which Qt reserves for the user's own
    // choice, so the signal is raised by hand. The index goes first so that the slot finds the
    // combo already on the new entry.
    ComboPozn(form)->setCurrentIndex(index);
    emit ComboPozn(form)->activated(index);
}

// Key presses carrying each character (QTest::keyClicks takes Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    // Splitting into code points keeps a character such as 😀, which takes two UTF-16 units, in a
    // single key event. Sent as two halves it could not be replaced by one question mark.
    for (const uint code_point : text.toUcs4()) {
        // The event's text carries the character, so no matching key code is needed. Click sends
        // both the press and the release.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown,
                            QString::fromUcs4(reinterpret_cast<const char32_t*>(&code_point), 1),
                            Qt::NoModifier);
    }
}

void TypeAtEnd(QPlainTextEdit* editor, const QString& text) {
    // Loaded text ends with a line break, so typing at the end starts a new line: "napsat
    // zprávu\n" becomes "napsat zprávu\na zavolat".
    editor->moveCursor(QTextCursor::End);
    Type(editor, text);
}

// Files written by this process stop growing past `bytes` while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error that the program can handle. The signal
        // stays ignored after the object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
        // process could not raise it again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit holds for the whole process, so the object belongs in a small block that ends
    // before anything else has to write a file.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

}  // namespace

// Most tests follow the notes on a round trip: bytes in aktualne.txt, sections held by the form,
// one section in the editor, and bytes again after a save. Expected messages are announced before
// the step that shows them. Where a test asks whether a page exists yet, it uses findChild, which
// only looks among the children already there.
class NotesTest : public GuiTest {
    Q_OBJECT
private slots:
    void startShowsSectionOneOrTheTextBeforeIt_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("sections") << kTwoSections << QStringLiteral("napsat zprávu\n") << 1
                                  << QStringList{QStringLiteral("Práce"), QStringLiteral("Nákupy")};
        // Section 1 has no text, so the start falls back to section 0. The combo still lists both
        // titles.
        QTest::newRow("first section empty")
            << Cp("úvod\r\n[1;Prázdná]\r\n[2;Druhá]\r\nx\r\n") << QStringLiteral("úvod\n") << 0
            << QStringList{QStringLiteral("Prázdná"), QStringLiteral("Druhá")};
        // Even a file without headers offers one entry, so the combo is not left empty.
        QTest::newRow("empty file")
            << QByteArray() << QString() << 0 << QStringList{QStringLiteral("Celý soubor")};
        // The last line has no line break in the file, and the editor shows it with one added.
        QTest::newRow("no headers") << Cp("jedna\r\ndvě") << QStringLiteral("jedna\ndvě\n") << 0
                                    << QStringList{QStringLiteral("Celý soubor")};
        // An empty title gets a substitute name. Loading also puts two spaces between the item
        // number and its dot, so "1.xy" is shown as "1  .xy".
        QTest::newRow("short title") << Cp("[1;]\r\n1.xy\r\n") << QStringLiteral("1  .xy\n") << 1
                                     << QStringList{QStringLiteral("Neznámý")};
    }
    void startShowsSectionOneOrTheTextBeforeIt() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(int, section);
        QFETCH(QStringList, entries);
        FormFixture f({{"aktualne.txt", file}});
        TForm1& form = f.Start();
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(MAktualne(form)->toPlainText(), shown);
        QCOMPARE(int(form.State().NoteSection), section);
        QStringList items;
        for (int i = 0; i < ComboPozn(form)->count(); ++i) items << ComboPozn(form)->itemText(i);
        QCOMPARE(items, entries);
        // No entry counts as chosen after the start, even when section 1 is on show. The combo is
        // editable, so it can display a prompt that is not among its entries.
        QCOMPARE(ComboPozn(form)->currentIndex(), -1);
        QCOMPARE(ComboPozn(form)->currentText(), QStringLiteral(" - - - vyberte - - - "));
        // The label names the first entry even when the text before it is shown.
        QCOMPARE(LPoznPopis(form)->text(), QStringLiteral("Sekce: ") + entries.first());
        // Filling the notes page must not bring it to the front.
        QCOMPARE(PageControl1(form)->currentWidget(), TabSheet1(form));
    }

    // A new data folder gets data/aktualne.txt: a new user sees a few lines on how sections
    // are written and one empty section to start with, and the first save keeps the file.
    void theSeededNotesExplainSectionsAndHoldOneEmptySection() {
        const QString source = qEnvironmentVariable("ODP_SOURCE_DIR");
        // Without the variable there is no sample to read, so the test is skipped, not failed.
        if (source.isEmpty()) QSKIP("no source directory given");
        QFile sample(source + QStringLiteral("/data/aktualne.txt"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray seeded = sample.readAll();
        FormFixture f({{"aktualne.txt", seeded}});
        TForm1& form = f.Start();
        QVERIFY(f.platform.messages.isEmpty());
        // The sample's only section is empty, so the start shows the text before it, which is the
        // explanation checked below.
        QCOMPARE(int(form.State().NoteSection), 0);
        const QString shown = MAktualne(form)->toPlainText();
        QVERIFY(shown.contains(QStringLiteral("[číslo;název]")));
        // U+FFFD is what a decoder puts in place of bytes it cannot read, so finding it would mean
        // damaged letters in the explanation.
        QVERIFY(!shown.contains(QChar(0xFFFD)));
        const int lines = int(shown.count(QChar('\n')));
        QVERIFY2(lines >= 2 && lines <= 3, qPrintable(shown));
        QCOMPARE(ComboPozn(form)->count(), 1);
        Choose(form, 0);
        // The save below therefore runs with an empty editor. It must add no blank line to the
        // section and must still write the explanation that is no longer on show.
        QCOMPARE(MAktualne(form)->toPlainText(), QString());
        f.platform.ExpectMessage(kSaved);
        form.Uloitpoznmky1Click();
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), seeded);
    }

    // The page is built as it first comes into view: its controls show and are laid out at
    // once, before anything is painted, and the combo that the tab order starts with has the
    // focus when the focus was on the page left.
    void aPageFirstShownShowsItsControlsAtOnce() {
        FormFixture f({{"aktualne.txt", Cp("[1;Nákupy]\r\n1.chléb\r\n")}});
        TForm1& form = f.Start();
        // show() only requests the window. The first frame needs the event loop, which has not run
        // yet, so the page is still unbuilt at the next check.
        form.show();
        // Opened before the first frame, so before the window builds the pages on its own.
        QVERIFY(!form.findChild<QComboBox*>(QStringLiteral("ComboPozn")));
        MTip(form)->setFocusPolicy(Qt::StrongFocus);
        // Puts the focus on the page about to be left, the case in which the combo has to take it
        // over.
        MTip(form)->setFocus();
        PageControl1(form)->setCurrentWidget(TabSheet2(form));
        const QWidget* page = TabSheet2(form);
        // The element type is spelled out because the three pointers have different types, from
        // which no common one could be deduced.
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 LPoznPopis(form), ComboPozn(form), MAktualne(form)}) {
            QVERIFY(control->isVisible());
            QVERIFY(page->rect().contains(control->geometry()));
            QVERIFY(control->width() > 20);
        }
        // Waiting runs the event loop and lets the window paint, so the layout checks have to come
        // before it. The focus is read afterwards because focusWidget() depends on the window
        // being active.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(QApplication::focusWidget(), ComboPozn(form));
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("1  .chléb\n"));
    }

    // Nothing waits for them: once the first frame is drawn, the pages not in view are built
    // and filled without being opened, so a screen reader finds every control.
    void thePagesNotInViewAreBuiltRightAfterTheFirstFrame() {
        FormFixture f({{"aktualne.txt", Cp("[1;Nákupy]\r\n1.chléb\r\n")}});
        TForm1& form = f.Start();
        QVERIFY(!form.findChild<QComboBox*>(QStringLiteral("ComboPozn")));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The first frame may be out before the pages are ready, so the lookup is repeated, with
        // the event loop running, until it succeeds or times out.
        QTRY_VERIFY(form.findChild<QComboBox*>(QStringLiteral("ComboBox1")));
        QCOMPARE(PageControl1(form)->currentWidget(), TabSheet1(form));
        const auto* editor = form.findChild<QPlainTextEdit*>(QStringLiteral("MAktualne"));
        QVERIFY(editor);
        // The text must be there without the tab ever being opened, and with the same spacing
        // after the number as on a page that was opened.
        QCOMPARE(editor->toPlainText(), QStringLiteral("1  .chléb\n"));
        QVERIFY(form.findChild<Memo*>(QStringLiteral("MCitat")));
    }

    // Pages built while the start-up still waits (here in its first box) get the notes when
    // they are read: a save would otherwise write the empty editor over them.
    void pagesBuiltBeforeTheNotesAreReadShowThem() {
        // No odpocnik.dat is provided, so the start-up creates one and reports it in a box. That
        // box opens before the notes are read and gives the test its moment to step in.
        FormFixture f({{"aktualne.txt", kTwoSections}, {"statistika.odn", QByteArray()}});
        f.platform.ExpectMessage(QStringLiteral("Soubor odpocnik.dat vytvoren."));
        f.platform.while_message_open = [](const QString&) {
            // Start() has not returned yet, so the form is looked up among the top-level windows.
            // The cast gives null for windows of another type.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* form = qobject_cast<TForm1*>(window)) form->BuildDeferredPages();
            }
        };
        TForm1& form = f.Start(false);
        // Removed so that the box confirming the save does not build the pages again.
        f.platform.while_message_open = nullptr;
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("napsat zprávu\n"));
        QCOMPARE(ComboPozn(form)->count(), 2);

        f.platform.ExpectMessage(kSaved);
        Uloitpoznmky1(form)->trigger();
        // If the early pages had stayed empty, the text of section 1 would be missing from the
        // file here.
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), kTwoSections);
    }

    void switchingSectionsKeepsEdits() {
        FormFixture f({{"aktualne.txt", kTwoSections}});
        TForm1& form = f.Start();
        TypeAtEnd(MAktualne(form), QStringLiteral("a zavolat"));
        // Leaving a section has to store the editor's text before the next one is loaded,
        // otherwise the line just typed would be lost.
        Choose(form, 1);
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("chléb\nmléko\n"));
        QCOMPARE(LPoznPopis(form)->text(), QStringLiteral("Sekce: Nákupy"));
        TypeAtEnd(MAktualne(form), QStringLiteral("máslo"));
        Choose(form, 0);
        // The typed "a zavolat" had no line break at its end. It comes back with one, because each
        // stored line is closed when the section is shown again.
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("napsat zprávu\na zavolat\n"));
        QCOMPARE(LPoznPopis(form)->text(), QStringLiteral("Sekce: Práce"));
        Choose(form, 1);
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("chléb\nmléko\nmáslo\n"));
        QVERIFY(f.platform.messages.isEmpty());
    }

    void arrowKeysOnTheComboSwitchSections() {
        FormFixture f({{"aktualne.txt", kTwoSections}});
        TForm1& form = f.Start();
        // The combo starts at index -1, so the first Down selects entry 0, which is section 1, and
        // the second selects entry 1, which is section 2. The section number is the index plus
        // one.
        QTest::keyClick(ComboPozn(form), Qt::Key_Down);
        QCOMPARE(int(form.State().NoteSection), 1);
        QTest::keyClick(ComboPozn(form), Qt::Key_Down);
        QCOMPARE(int(form.State().NoteSection), 2);
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("chléb\nmléko\n"));
    }

    void typingIntoTheComboShowsTheTextBeforeTheFirstHeader() {
        FormFixture f({{"aktualne.txt", kTwoSections}});
        TForm1& form = f.Start();
        Choose(form, 1);
        TypeAtEnd(MAktualne(form), QStringLiteral("sýr"));
        // The text goes in behind the chosen title, giving "Nákupyxy". That is no longer a
        // selection, so the form goes to section 0 and the label keeps only its prefix.
        Type(ComboPozn(form)->lineEdit(), QStringLiteral("xy"));
        QCOMPARE(int(form.State().NoteSection), 0);
        QCOMPARE(ComboPozn(form)->currentIndex(), -1);
        QCOMPARE(ComboPozn(form)->currentText(), QStringLiteral("Nákupyxy"));
        QCOMPARE(LPoznPopis(form)->text(), QStringLiteral("Sekce: "));
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("úvod\n"));
        // Picking the entry that was chosen before typing shows its section again.
        Choose(form, 1);
        // The unsaved "sýr" is still there, so the switch caused by typing stored the section just
        // as a choice from the list does.
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("chléb\nmléko\nsýr\n"));
        QCOMPARE(LPoznPopis(form)->text(), QStringLiteral("Sekce: Nákupy"));
    }

    // Typing a section's title is typing all the same: neither Enter nor leaving the field
    // picks the entry it spells.
    void typedTitleSelectsNoEntry_data() {
        AddRows<bool>("enter", {{"Enter", true}, {"focus out", false}});
    }
    void typedTitleSelectsNoEntry() {
        QFETCH(bool, enter);
        FormFixture f({{"aktualne.txt", kTwoSections}});
        TForm1& form = f.Start();
        PageControl1(form)->setCurrentWidget(TabSheet2(form));
        form.show();
        // Only a widget in the active window can have the focus, so the focus checks would be
        // unreliable before this.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        ComboPozn(form)->setFocus();
        QVERIFY(ComboPozn(form)->hasFocus());
        // With everything selected, the first character replaces the prompt, so the field ends up
        // holding the exact title.
        ComboPozn(form)->lineEdit()->selectAll();
        Type(ComboPozn(form), QStringLiteral("Nákupy"));
        if (enter) {
            QTest::keyClick(ComboPozn(form), Qt::Key_Return);
        } else {
            // Moving to the editor makes the combo lose the focus, the other moment at which a
            // typed text could be taken for a choice.
            MAktualne(form)->setFocus();
            QVERIFY(!ComboPozn(form)->hasFocus());
        }
        QCOMPARE(ComboPozn(form)->currentIndex(), -1);
        QCOMPARE(ComboPozn(form)->currentText(), QStringLiteral("Nákupy"));
        QCOMPARE(int(form.State().NoteSection), 0);
        QCOMPARE(LPoznPopis(form)->text(), QStringLiteral("Sekce: "));
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("úvod\n"));
        // Choosing from the list still switches.
        Choose(form, 1);
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("chléb\nmléko\n"));
    }

    void saveCommandWritesTheWholeFileAndConfirms() {
        FormFixture f;
        // Mixed line ends, a section numbered 7 and a header without a number show how much a save
        // puts in order.
        f.WriteData(QStringLiteral("aktualne.txt"),
                    Cp("úvod\n[7;Nákupy]\n1.chléb\r\n[Bez čísla]\n"));
        TForm1& form = f.Start();
        TypeAtEnd(MAktualne(form), QStringLiteral("2.mléko"));
        MAktualne(form)->moveCursor(QTextCursor::Start);
        MAktualne(form)->moveCursor(QTextCursor::Down);
        // The save changes the editor's text by adding the last line break, so the cursor is
        // placed in the middle to show that it stays where it was.
        const int position = MAktualne(form)->textCursor().position();
        f.platform.ExpectMessage(kSaved);
        Uloitpoznmky1(form)->trigger();
        QCOMPARE(f.platform.messages, QStringList{QStringLiteral("Poznámky uloženy.")});
        // Headers are renumbered in file order, so 7 becomes 1. Reading drops the first two
        // characters after the bracket as number and semicolon, so "Bez čísla" keeps only "z
        // čísla". The spaces after an item number come from loading: the typed "2.mléko" is saved
        // as it was typed.
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")),
                 Cp("úvod\r\n[1;Nákupy]\r\n1  .chléb\r\n2.mléko\r\n[2;z čísla]\r\n"));
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("1  .chléb\n2.mléko\n"));
        QCOMPARE(MAktualne(form)->textCursor().position(), position);
        QVERIFY(f.platform.errors.isEmpty());
    }

    void everyWindows1250ByteSurvivesTheEditor() {
        QByteArray line;
        for (int b = 0; b < 256; ++b) {
            // CR and LF would split the line, so the test covers the 254 other values, including
            // the zero byte and those windows-1250 assigns to no character.
            if (b != '\r' && b != '\n') line += char(b);
        }
        // The title takes only the last 128 bytes, 0x80 to 0xFF, so it contains neither a
        // semicolon nor a closing bracket that could end the header early.
        const QByteArray file = "[1;" + line.right(128) + "]\r\n" + line + "\r\n";
        FormFixture f({{"aktualne.txt", file}});
        TForm1& form = f.Start();
        f.platform.ExpectMessage(kSaved);
        Uloitpoznmky1(form)->trigger();
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), file);
    }

    void charactersTheFileCannotHoldBecomeQuestionMarksAsTheyArrive() {
        FormFixture f({{"aktualne.txt", Cp("[1;A]\r\nx\r\n")}});
        TForm1& form = f.Start();
        QPlainTextEdit* editor = MAktualne(form);
        // Typed, one key at a time.
        TypeAtEnd(editor, QStringLiteral("😀a→ž€"));
        // The emoji and the arrow each become one question mark, while ž and € exist in
        // windows-1250 and stay. The replacement is visible at once, not only after saving.
        QCOMPARE(editor->toPlainText(), QStringLiteral("x\n?a?ž€"));
        // Committed by an input method.
        QInputMethodEvent composed;
        // An input method delivers its text in one event without key presses, so a filter that
        // watched only the keyboard would miss it.
        composed.setCommitString(QStringLiteral("\n«x≠y»"));
        QApplication::sendEvent(editor, &composed);
        // Pasted.
        QApplication::clipboard()->setText(QStringLiteral("\nkůň 🐴 ✓"));
        editor->paste();
        // The line breaks inside the committed and pasted texts survive. Only ≠, the horse and the
        // check mark are replaced, each by a single question mark.
        QCOMPARE(editor->toPlainText(), QStringLiteral("x\n?a?ž€\n«x?y»\nkůň ? ?"));
        f.platform.ExpectMessage(kSaved);
        Uloitpoznmky1(form)->trigger();
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")),
                 Cp("[1;A]\r\nx\r\n?a?ž€\r\n«x?y»\r\nkůň ? ?\r\n"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("x\n?a?ž€\n«x?y»\nkůň ? ?\n"));
    }

    void undoTakesAReplacedInsertionBackWhole() {
        FormFixture f;
        TForm1& form = f.Start();
        QPlainTextEdit* editor = MAktualne(form);
        Type(editor, QStringLiteral("ab"));
        QApplication::clipboard()->setText(QStringLiteral("→c"));
        editor->paste();
        QCOMPARE(editor->toPlainText(), QStringLiteral("ab?c"));
        // Inserting and replacing must form one undo step. As two steps, the first undo would
        // bring back the arrow that the file cannot hold.
        editor->undo();
        QCOMPARE(editor->toPlainText(), QStringLiteral("ab"));
        editor->redo();
        QCOMPARE(editor->toPlainText(), QStringLiteral("ab?c"));
        // The first undo takes back the paste and the second the typed "ab", which the editor
        // joined into one step. Nothing from filling the page at start is left to undo.
        editor->undo();
        editor->undo();
        QCOMPARE(editor->toPlainText(), QString());
    }

    void aLineSeparatorIsSavedAsALineBreak() {
        FormFixture f;
        TForm1& form = f.Start();
        QTest::keyClicks(MAktualne(form), QStringLiteral("a"));
        // Shift+Return inserts a line separator, U+2028, instead of a new paragraph. Windows-1250
        // has no such character, so without special care it would turn into a question mark.
        QTest::keyClick(MAktualne(form), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(MAktualne(form), QStringLiteral("b"));
        f.platform.ExpectMessage(kSaved);
        Uloitpoznmky1(form)->trigger();
        // The text was typed into section 0 and so stands before the header. The entry offered for
        // a file without sections is written out as a real, empty section.
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), Cp("a\r\nb\r\n[1;Celý soubor]\r\n"));
    }

    void unavailableNotes_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("directory") << QStringLiteral("directory");
        QTest::newRow("fifo") << QStringLiteral("fifo");
    }
    void unavailableNotes() {
        QFETCH(QString, kind);
        // The other two files are provided so that their absence adds no box. The message about
        // the notes is then the only one to expect.
        FormFixture f({{"odpocnik.dat", QByteArray()}, {"statistika.odn", QByteArray()}});
        const QString path = f.dataDir() + QStringLiteral("aktualne.txt");
        if (kind == QLatin1String("directory")) QVERIFY(QDir().mkdir(path));
        // Opening a FIFO for reading normally blocks until somebody opens it for writing, so a
        // start that just opened the path would hang here.
        if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(path), 0600), 0);
        f.platform.ExpectMessage(QStringLiteral("Chyba při načítání poznámek!"));
        TForm1& form = f.Start(false);
        QCOMPARE(f.platform.messages, QStringList{QStringLiteral("Chyba při načítání poznámek!")});
        // Unloaded notes are a state of their own, different from an empty file, which loads and
        // offers one entry.
        QVERIFY(!form.State().NoteSections);
        QCOMPARE(MAktualne(form)->toPlainText(),
                 QStringLiteral("Poznámky nejsou dostupné. Soubor aktualne.txt nenalezen."));
        QCOMPARE(LPoznPopis(form)->text(), kDesignLabel);
        QCOMPARE(ComboPozn(form)->currentText(), QStringLiteral("ComboPozn"));
        QCOMPARE(ComboPozn(form)->count(), 0);
        QVERIFY(form.StartupCompleted());

        // Typing into the combo changes nothing and does not fail.
        QTest::keyClicks(ComboPozn(form)->lineEdit(), QStringLiteral("x"));
        // Also called directly, so that the handler is known to run without loaded notes whatever
        // the typing set off.
        form.ComboPoznChange();
        QCOMPARE(MAktualne(form)->toPlainText(),
                 QStringLiteral("Poznámky nejsou dostupné. Soubor aktualne.txt nenalezen."));
        QCOMPARE(LPoznPopis(form)->text(), kDesignLabel);

        f.platform.messages.clear();
        f.platform.ExpectMessage(kSaveFailed);
        // The editor now holds the notice that the notes are unavailable. The save has to refuse,
        // or that notice would become the content of the file.
        Uloitpoznmky1(form)->trigger();
        QCOMPARE(f.platform.messages, QStringList{QStringLiteral("Chyba při ukládání poznámek.")});
        // Holds for all three kinds: nothing is created where no file was, and the directory and
        // the FIFO are not replaced by a regular file.
        QCOMPARE(QFileInfo(path).isFile(), false);
        QVERIFY(f.platform.errors.isEmpty());
    }

    void failedSaveKeepsTheOldFileAndEverySection() {
        FormFixture f({{"aktualne.txt", kTwoSections}});
        TForm1& form = f.Start();
        // The old file is 58 bytes long and would fit under the limit of 64. These 16 characters
        // repeated 20 times add 320 bytes and make the save fail.
        TypeAtEnd(MAktualne(form), QStringLiteral("dlouhá poznámka ").repeated(20));
        Choose(form, 1);
        TypeAtEnd(MAktualne(form), QStringLiteral("máslo"));
        // Starts as true so that the check below can pass only on a false returned by SaveNotes.
        bool saved = true;
        // Two failures are expected: the direct call below and the menu command after it.
        f.platform.ExpectMessage(kSaveFailed, 2);
        {
            // The block ends right after the save, so the limit is lifted before the checks run
            // and before the test writes anything of its own.
            const FileSizeLimit full_disk(64);
            saved = form.SaveNotes(MAktualne(form), ComboPozn(form));
        }
        QVERIFY(!saved);
        QCOMPARE(f.platform.messages, QStringList{QStringLiteral("Chyba při ukládání poznámek.")});
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")), kTwoSections);
        // Hidden files are listed as well, so an unfinished temporary copy left beside the notes
        // would raise the count to 2.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).filter("aktualne").size(),
                 1);
        QCOMPARE(MAktualne(form)->toPlainText(), QStringLiteral("chléb\nmléko\nmáslo\n"));

        // The save command shows no confirmation after a failure ...
        f.platform.messages.clear();
        {
            const FileSizeLimit full_disk(64);
            Uloitpoznmky1(form)->trigger();
        }
        QCOMPARE(f.platform.messages, QStringList{QStringLiteral("Chyba při ukládání poznámek.")});
        // ... and once there is room again every edit reaches the file.
        f.platform.messages.clear();
        f.platform.ExpectMessage(kSaved);
        Uloitpoznmky1(form)->trigger();
        QCOMPARE(f.platform.messages, QStringList{QStringLiteral("Poznámky uloženy.")});
        // The long text belongs to section 1, though section 2 was on show during every save. It
        // must have been kept in memory through both failures.
        QCOMPARE(f.ReadData(QStringLiteral("aktualne.txt")),
                 Cp("úvod\r\n[1;Práce]\r\nnapsat zprávu\r\n") +
                     Cp("dlouhá poznámka ").repeated(20) +
                     Cp("\r\n[2;Nákupy]\r\nchléb\r\nmléko\r\nmáslo\r\n"));
    }
};

// Supplies main() with the application object that widgets need, and runs every private slot as a
// test except the _data ones, which only provide rows.
QTEST_MAIN(NotesTest)
#include "tst_notes.moc"
