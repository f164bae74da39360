// SPDX-License-Identifier: GPL-3.0-or-later
// The pages "Přestávka", "Vzhled" and "Soubory" of the settings window, and its one save
// over all pages: each control shows the file's values (a value it cannot show as it is, as
// written), a save writes only the keys changed and keeps every other byte, a field refused on
// another page writes nothing and shows that page, and the data folder opens through what the
// window was given, never a real file manager.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>

#include "fake_service_manager.h"
#include "gui/settings_window/settings_window.h"
#include "gui/widgets/colours.h"
#include "gui_test.h"

namespace {

// Binary mode keeps the CR LF pairs as given on every platform. An existing file is replaced, and
// the temporary stream closes at the end of the statement, so the bytes are on disk before the
// window reads them.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Hands back the raw bytes, so line ends and windows-1250 text compare exactly. A missing file
// gives an empty string, the same as an empty file, so tests that care about existence ask
// QFile::exists instead.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TimerState Off() { return TimerState{}; }

// A file kept by hand: comments, CR LF, windows-1250 text, keys in odd case, a hexadecimal
// value, a colour that is none of the five.
const std::string kHead =
    "; Nastaven\xed \x9akoln\xed u\xe8"
    "ebny\r\n[SYSTEMOVE]\r\nCesta=/tmp/d\xe1ta/\r\n\r\n";
// The head stays a string of its own because the expected text after a save starts with the same
// bytes. It must stand above this one, since strings at namespace scope are initialised in the
// order they are written. 0x78 is 120, the default break length, but in a form the page can only
// show as written.
const std::string kByHand = kHead +
                            "[Limity]\r\nPRESTAVKA=0x78\r\nObnoveni = 45\r\nimpulz=20\r\n"
                            "; zakryt\r\nZakryt_Obrazovky=1\r\n[Deaktivace]\r\ntrpelivost=5\r\n"
                            "[BARVY]\r\nformular=7\r\n[Rozvrh]\r\nUpozorneni=90\r\n";

}  // namespace

// A row runs as init, then Write for the settings file if it needs one, then Open, then work on
// the window's controls, and last a comparison of the file's bytes. The file has to be written
// before Open for the controls to show it. Open passes the window the fake manager by reference,
// so init drops the window before a later Open replaces that manager.
class TestSettingsPages : public GuiTest {
    Q_OBJECT
private slots:
    void init();
    void eachPageShowsTheFile_data();
    void eachPageShowsTheFile();
    void aChangeOnEveryPageWritesOnlyThoseKeys();
    void aValueKeptAsWrittenIsWrittenOnceTypedAnew();
    void aFieldRefusedOnAnotherPageWritesNothingAndShowsIt_data();
    void aFieldRefusedOnAnotherPageWritesNothingAndShowsIt();
    void theSchedulePageCanComeFirst();
    void theFilesPageNamesBothAndOpensTheFolderThroughWhatItWasGiven();

private:
    SettingsWindow& Open(SettingsPage first = SettingsPage::Break);

    std::unique_ptr<QTemporaryDir> home_;
    // Both lie inside home_, and init creates neither, so a test that writes nothing starts
    // without a settings file and without a data folder.
    std::string settings_, data_dir_;
    std::unique_ptr<FakeServiceManager> manager_;
    std::unique_ptr<SettingsWindow> window_;
    // The folders the window asked to have opened, in order; the function given in Open fills it.
    QList<QUrl> opened_;
    // What that function reports back to the window; false plays a file manager that could not be
    // started.
    bool open_succeeds_ = true;
};

// Qt Test calls this before each test function and before each data row, so no row sees the files
// or the window of the one before.
void TestSettingsPages::init() {
    // The window goes first, while the manager and the folder it was built on still exist.
    window_.reset();
    // Replacing the pointer also deletes the former temporary folder with its contents.
    home_ = std::make_unique<QTemporaryDir>();
    settings_ = home_->path().toStdString() + "/odpocnik.INI";
    data_dir_ = home_->path().toStdString() + "/data dir/";
    opened_.clear();
    open_succeeds_ = true;
}

// Builds and shows the window on the chosen page and returns it ready for use. All the paths it
// gets lie under the temporary folder, so a save cannot reach the real settings of whoever runs
// the tests.
SettingsWindow& TestSettingsPages::Open(SettingsPage first) {
    manager_ = std::make_unique<FakeServiceManager>();
    const std::string home = home_->path().toStdString();
    window_ = std::make_unique<SettingsWindow>(
        *manager_,
        SettingsWindowPaths{settings_, home + "/new/", home + "/systemd/user/odpocnik.timer.d",
                            data_dir_},
        first, [this](const QUrl& url) {
            // The request is noted before the result is returned, so a refused opening is recorded
            // too.
            opened_ << url;
            return open_succeeds_;
        });
    window_->show();
    // The timer's state is answered here with a default one, so a test starts with the schedule
    // already known. The status text "Rozvrh je vypnutý" in the last test rests on this answer.
    manager_->AnswerRead(Off());
    return *window_;
}

void TestSettingsPages::eachPageShowsTheFile_data() {
    QTest::addColumn<QString>("file");
    // The break's length, the come-back, the remarks, the patience; the colour's entry;
    // whether the other screens are covered.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("covers");
    // A null QString, unlike an empty one, stands for "write no file". The defaults of 120 and 30
    // seconds show as 2:00 and 0:30.
    QTest::newRow("no file: the defaults")
        << QString() << QStringList{"2:00", "0:30", "10", "3", "stříbrná"} << true;
    // The two lengths are kept in seconds and shown as minutes and seconds: 150 is 2 * 60 + 30, so
    // 2:30, and 75 is 1:15. The remarks and the patience are shown as the bare number.
    QTest::newRow("plain numbers")
        << QStringLiteral(
               "[Limity]\r\nprestavka=150\r\nobnoveni=75\r\nimpulz=15\r\n"
               "zakryt_obrazovky=0\r\n[Deaktivace]\r\ntrpelivost=0\r\n"
               "[Barvy]\r\nformular=3\r\n")
        << QStringList{"2:30", "1:15", "15", "0", "tmavě modrá"} << false;
    // Limits apply to what is typed, not to what the file holds: 5 seconds shows as 0:05 here and
    // the save passes, while 0:09 typed by hand is refused in a later test. Minutes do not roll
    // over into hours, so 7200 becomes 120:00.
    QTest::newRow("outside the limits, as the file has them")
        << QStringLiteral(
               "[Limity]\r\nprestavka=5\r\nobnoveni=7200\r\nimpulz=300\r\n"
               "[Deaktivace]\r\ntrpelivost=999\r\n")
        << QStringList{"0:05", "120:00", "300", "999", "stříbrná"} << true;
    // Text fields repeat the file's characters, even where the value could be read as a number.
    // The colour box has no free text, so its entry gives both the written form and the colour it
    // leads to: $2 is read as 2, light green.
    QTest::newRow("hexadecimal, signed and words: as written")
        << QStringLiteral(
               "[limity]\r\nPrestavka=0x78\r\nobnoveni=-30\r\nimpulz=$0A\r\n"
               "[Deaktivace]\r\ntrpelivost=tri\r\n[Barvy]\r\nformular=$2\r\n")
        << QStringList{"0x78", "-30", "$0A", "tri", "jak je v souboru: $2 (světle zelená)"} << true;
    // A number outside the five falls back to silver, the same colour as with no file, but the
    // entry still names the 9 so that it is not lost.
    QTest::newRow("a colour none of the five")
        << QStringLiteral("[Barvy]\r\nformular=9\r\n")
        << QStringList{"2:00", "0:30", "10", "3", "jak je v souboru: 9 (stříbrná)"} << true;
}

void TestSettingsPages::eachPageShowsTheFile() {
    QFETCH(QString, file);
    QFETCH(QStringList, shown);
    QFETCH(bool, covers);
    if (!file.isNull()) Write(settings_, file.toStdString());
    SettingsWindow& window = Open();
    QCOMPARE(window.Pages->currentWidget(), window.BreakPage);
    const QStringList texts{window.BreakLength->text(), window.Extension->text(),
                            window.NoticeInterval->text(), window.Patience->text(),
                            window.FormColour->currentText()};
    // Comparing the whole list at once puts the order of this list and of the "shown" column under
    // one rule: length, come-back, remarks, patience, colour.
    QCOMPARE(texts, shown);
    QCOMPARE(window.CoverScreens->isChecked(), covers);
    // The swatch shows the colour a start shows.
    QCOMPARE(window.ColourPreview->palette().color(QPalette::Window),
             ToQColor(odp::FormColourFor(window.FormColour->currentData().toInt())));
    // Nothing changed: the save writes nothing, not even a missing file.
    window.SaveButton->click();
    // Only the beginning is compared, so text that follows the confirmation does not matter here.
    QVERIFY2(window.Status->text().startsWith(QStringLiteral("Nastavení je uložené.")),
             qPrintable(window.Status->text()));
    if (file.isNull()) {
        QVERIFY(!QFile::exists(QString::fromStdString(settings_)));
    } else {
        QCOMPARE(Read(settings_), file.toStdString());
    }
}

// One change on each page, through the controls; every other byte stays.
void TestSettingsPages::aChangeOnEveryPageWritesOnlyThoseKeys() {
    Write(settings_, kByHand);
    SettingsWindow& window = Open();
    // 1:00 has to reach the file as 60 seconds, and the blanks around the 2 below have to be
    // dropped.
    window.Extension->setText(QStringLiteral("1:00"));
    window.Patience->setText(QStringLiteral(" 2 "));
    // Looks the entry up by the number stored with it, not by its place in the list, because the
    // file's 7 gives the box an extra "jak je v souboru" entry.
    window.FormColour->setCurrentIndex(window.FormColour->findData(1));
    QCOMPARE(window.ColourPreview->palette().color(QPalette::Window),
             ToQColor(odp::colours::kGreen));
    window.CoverScreens->setChecked(false);
    window.WaitDuringCall->setChecked(false);
    // Neither this key nor the one for waiting during a call is in the file yet, so both must be
    // added to the existing [Rozvrh] section.
    window.Postpone->setText(QStringLiteral("10"));
    window.SaveButton->click();
    QVERIFY2(window.Status->text().startsWith(QStringLiteral("Nastavení je uložené.")),
             qPrintable(window.Status->text()));
    // Changed values are replaced in place: the key's odd case and the blanks around "=" stay. The
    // two new keys come at the end of their section, in an order that does not follow the order of
    // the changes above.
    QCOMPARE(Read(settings_),
             kHead +
                 "[Limity]\r\nPRESTAVKA=0x78\r\nObnoveni = 60\r\nimpulz=20\r\n"
                 "; zakryt\r\nZakryt_Obrazovky=0\r\n[Deaktivace]\r\ntrpelivost=2\r\n"
                 "[BARVY]\r\nformular=1\r\n[Rozvrh]\r\nUpozorneni=90\r\nodlozeni=10\r\n"
                 "cekat_pri_hovoru=0\r\n");
    // What the controls show now is the file as saved; saving again writes nothing more.
    QCOMPARE(window.BreakLength->text(), QStringLiteral("0x78"));
    QCOMPARE(window.FormColour->currentText(), QStringLiteral("zelená"));
    // Once 1 is saved, the extra entry for the 7 is gone and the five colours remain.
    QCOMPARE(window.FormColour->count(), 5);
    const std::string saved = Read(settings_);
    window.SaveButton->click();
    QCOMPARE(Read(settings_), saved);
    // Saving these keys gives the service manager no steps to run, even though two of them belong
    // to the schedule.
    QCOMPARE(manager_->runs, QList<QList<ServiceManager::Step>>{});
}

// What counts as a change is the text of the field, not the number behind it: 0x78 and 2:00 are
// both 120 seconds, yet the key is rewritten. The untouched $0A beside it keeps its form both in
// the file and in its field.
void TestSettingsPages::aValueKeptAsWrittenIsWrittenOnceTypedAnew() {
    Write(settings_, "[Limity]\r\nprestavka=0x78\r\nimpulz=$0A\r\n");
    SettingsWindow& window = Open();
    // The same length it stood for, typed anew: the key is written as a plain number.
    window.BreakLength->setText(QStringLiteral("2:00"));
    window.SaveButton->click();
    QCOMPARE(Read(settings_), std::string("[Limity]\r\nprestavka=120\r\nimpulz=$0A\r\n"));
    QCOMPARE(window.BreakLength->text(), QStringLiteral("2:00"));
    QCOMPARE(window.NoticeInterval->text(), QStringLiteral("$0A"));
}

// "field" is an index into the array in the test below, so the two must keep the same order. The
// expected errors come from the program's own field definitions; fromUtf8 gets only a pointer, so
// those texts must end in a null character.
void TestSettingsPages::aFieldRefusedOnAnotherPageWritesNothingAndShowsIt_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("length") << 0 << QStringLiteral("0:09")
                            << QString::fromUtf8(odp::kBreakField.error.data());
    QTest::newRow("come-back") << 1 << QStringLiteral("0:00")
                               << QString::fromUtf8(odp::kExtensionField.error.data());
    QTest::newRow("remarks") << 2 << QStringLiteral("0")
                             << QString::fromUtf8(odp::kNoticeField.error.data());
    QTest::newRow("patience") << 3 << QStringLiteral("256")
                              << QString::fromUtf8(odp::kPatienceField.error.data());
    // Words that came from the file may stay, as the row with "tri" shows, but words typed in
    // place of the file's 5 are refused.
    QTest::newRow("words typed over a number")
        << 3 << QStringLiteral("pět") << QString::fromUtf8(odp::kPatienceField.error.data());
}

void TestSettingsPages::aFieldRefusedOnAnotherPageWritesNothingAndShowsIt() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    Write(settings_, kByHand);
    // Starting on the files page makes the later check of the current page prove a real switch, as
    // all four fields are on the break page.
    SettingsWindow& window = Open(SettingsPage::Files);
    // Qt reports a focus widget only while one of the application's windows is active, so without
    // this wait the focus check below could fail by chance.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* const fields[] = {window.BreakLength, window.Extension, window.NoticeInterval,
                                 window.Patience};
    fields[field]->setText(text);
    // A change on another page is not saved either.
    window.CoverScreens->setChecked(false);
    window.SaveButton->click();
    // The error comes first and a blank line parts it from the text after it.
    QVERIFY2(window.Status->text().startsWith(error + QStringLiteral("\n\n")),
             qPrintable(window.Status->text()));
    QCOMPARE(window.Pages->currentWidget(), window.BreakPage);
    QCOMPARE(QApplication::focusWidget(), fields[field]);
    // The whole file is compared, so this also shows that the valid change of the check box was
    // held back together with the refused field.
    QCOMPARE(Read(settings_), kByHand);
}

// The first page only selects a tab: the order of the tabs and the window's title stay as they are
// with any other start.
void TestSettingsPages::theSchedulePageCanComeFirst() {
    SettingsWindow& window = Open(SettingsPage::Schedule);
    QCOMPARE(window.Pages->currentWidget(), window.SchedulePage);
    QCOMPARE(window.windowTitle(), QStringLiteral("Nastavení"));
    QStringList titles;
    for (int i = 0; i < window.Pages->count(); ++i) titles << window.Pages->tabText(i);
    QCOMPARE(titles, (QStringList{QStringLiteral("Přestávka"), QStringLiteral("Vzhled"),
                                  QStringLiteral("Rozvrh"), QStringLiteral("Soubory")}));
}

void TestSettingsPages::theFilesPageNamesBothAndOpensTheFolderThroughWhatItWasGiven() {
    SettingsWindow& window = Open(SettingsPage::Files);
    QCOMPARE(window.SettingsFile->text(), QString::fromStdString(settings_));
    QCOMPARE(window.DataFolder->text(), QString::fromStdString(data_dir_));
    QVERIFY(window.SettingsFile->isReadOnly() && window.DataFolder->isReadOnly());
    // A folder not there yet is not handed on.
    window.OpenDataFolder->click();
    QCOMPARE(opened_, QList<QUrl>{});
    QVERIFY2(window.Status->text().startsWith(QStringLiteral("Složka dat ") +
                                              QString::fromStdString(data_dir_) +
                                              QStringLiteral(" zatím není")),
             qPrintable(window.Status->text()));
    // The folder is made while the window is open, so the next click has to look at the disk
    // again.
    QVERIFY(QDir().mkpath(QString::fromStdString(data_dir_)));
    window.OpenDataFolder->click();
    // One entry after two clicks also confirms that the first click passed nothing on. The
    // folder's name holds a space, so the URL must be built from a local path and not from plain
    // text.
    QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(data_dir_))});
    // A successful opening also clears the earlier complaint and brings back the schedule's state.
    QCOMPARE(window.Status->text(), QStringLiteral("Rozvrh je vypnutý"));
    open_succeeds_ = false;
    window.OpenDataFolder->click();
    QVERIFY2(window.Status->text().startsWith(QStringLiteral("Složku ") +
                                              QString::fromStdString(data_dir_) +
                                              QStringLiteral(" se nepodařilo otevřít")),
             qPrintable(window.Status->text()));
    // Browsing and opening folders must not create the settings file.
    QVERIFY(!QFile::exists(QString::fromStdString(settings_)));
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it.
QTEST_MAIN(TestSettingsPages)
#include "tst_settings_pages.moc"
