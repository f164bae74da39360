// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window against a fake service manager that answers only when the test says:
// what a save asks for, what the window shows after a step or a read failed, a manager that
// has not answered yet, whether every text can be read at the window's default size, the
// warning and postpone settings as the file has them and as a save writes them, and the
// whole window by keyboard with the names a screen reader hears.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/schedule/timer_control.h"
#include "fake_service_manager.h"
#include "gui/settings_window/settings_window.h"
#include "gui_test.h"

namespace {

using Step = ServiceManager::Step;

TimerState Timer(bool enabled, bool active, std::optional<qint64> next = std::nullopt) {
    TimerState state;
    state.enabled = enabled;
    state.active = active;
    state.next_elapse = next;
    return state;
}

qint64 InMinutesUs(int minutes) {
    return QDateTime::currentDateTime().addSecs(qint64{minutes} * 60).toMSecsSinceEpoch() * 1000;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A regular file where the drop-in folder goes, so that nothing can be written into it.
void BlockFolder(const std::string& folder) {
    QVERIFY(QDir().mkpath(QFileInfo(QString::fromStdString(folder)).path()));
    Write(folder, "a file where the folder should be");
    QVERIFY(QFileInfo(QString::fromStdString(folder)).isFile());
}

// Why the label's whole text is not on the screen: taller than the label, or the label
// clipped by what holds it. Empty when it all shows.
QString Unreadable(const QLabel* label) {
    const int needed = label->heightForWidth(label->width());
    const QRect shown = label->visibleRegion().boundingRect();
    if (label->height() >= needed && shown.height() >= needed && shown.width() >= label->width()) {
        return {};
    }
    return QStringLiteral("needs %1 px, has %2, shows %3x%4 of %5 wide: %6")
        .arg(needed)
        .arg(label->height())
        .arg(shown.width())
        .arg(shown.height())
        .arg(label->width())
        .arg(label->text());
}

QString Name(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The access keys of the window's captions and labels, lower-case, one per caption.
QStringList AccessKeys(const QWidget& window) {
    QStringList keys;
    const auto add = [&keys](const QString& text) {
        for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
             at = text.indexOf(QLatin1Char('&'), at + 2)) {
            if (text[at + 1] != QLatin1Char('&')) {
                keys << text[at + 1].toLower();
                return;
            }
        }
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        add(button->text());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) add(label->text());
    return keys;
}

const std::string kBaseSettings =
    "[Systemove]\r\ncesta=/tmp/data/\r\n[Limity]\r\nprestavka=120\r\n";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class TestScheduleWindowStates : public GuiTest {
    Q_OBJECT
private slots:
    void init();
    void aDropInThatCannotBeWrittenSendsNothingAndShowsTheTimer();
    void switchingOnWithTheIntervalUnchangedWritesNoDropIn();
    void aFailedStepThenAFailedReadShowBothAndNoWish();
    void aSaveBeforeTheFirstAnswerWaitsForIt();
    void aChangeOfTheTimerIsReadAgain();
    void everyTextCanBeReadAtTheDefaultSize_data();
    void everyTextCanBeReadAtTheDefaultSize();
    void theWarningAndPostponesShowTheFileAndSaveOnlyWhatChanged_data();
    void theWarningAndPostponesShowTheFileAndSaveOnlyWhatChanged();
    void theWholeWindowByKeyboard();

private:
    SettingsWindow& Open();

    std::unique_ptr<QTemporaryDir> home_;
    std::string settings_, drop_in_dir_;
    std::unique_ptr<FakeServiceManager> manager_;
    std::unique_ptr<SettingsWindow> dialog_;
};

void TestScheduleWindowStates::init() {
    dialog_.reset();
    home_ = std::make_unique<QTemporaryDir>();
    const std::string home = home_->path().toStdString();
    settings_ = home + "/odpocnik.INI";
    drop_in_dir_ = home + "/systemd/user/odpocnik.timer.d";
    Write(settings_, kBaseSettings);
}

SettingsWindow& TestScheduleWindowStates::Open() {
    manager_ = std::make_unique<FakeServiceManager>();
    dialog_ = std::make_unique<SettingsWindow>(
        *manager_, SettingsWindowPaths{settings_, home_->path().toStdString() + "/data/",
                                       drop_in_dir_, home_->path().toStdString() + "/data/"});
    dialog_->show();
    return *dialog_;
}

void TestScheduleWindowStates::aDropInThatCannotBeWrittenSendsNothingAndShowsTheTimer() {
    BlockFolder(drop_in_dir_);
    SettingsWindow& dialog = Open();
    QCOMPARE(manager_->reads, 1);
    manager_->AnswerRead(Timer(false, false));
    dialog.ScheduleOn->setChecked(true);
    dialog.Interval->setText(QStringLiteral("30"));
    dialog.SaveButton->click();
    QCOMPARE(manager_->runs, QList<QList<Step>>{});
    QVERIFY2(dialog.Status->text().startsWith(QStringLiteral("Interval nelze uložit do souboru ")),
             qPrintable(dialog.Status->text()));
    // The switch goes back to what the timer does, as the manager says it again.
    QCOMPARE(manager_->reads, 2);
    manager_->AnswerRead(Timer(false, false));
    QVERIFY(!dialog.ScheduleOn->isChecked());
    QVERIFY(dialog.ScheduleOn->isEnabled());
    QVERIFY2(dialog.Status->text().startsWith(QStringLiteral("Interval nelze uložit")) &&
                 dialog.Status->text().endsWith(QStringLiteral("\n\nRozvrh je vypnutý")),
             qPrintable(dialog.Status->text()));
    QCOMPARE(manager_->runs, QList<QList<Step>>{});
}

void TestScheduleWindowStates::switchingOnWithTheIntervalUnchangedWritesNoDropIn() {
    BlockFolder(drop_in_dir_);
    SettingsWindow& dialog = Open();
    manager_->AnswerRead(Timer(false, false));
    dialog.ScheduleOn->setChecked(true);
    dialog.SaveButton->click();
    QCOMPARE(manager_->runs, (QList<QList<Step>>{{Step::Enable, Step::Reload, Step::Start}}));
    manager_->FinishSteps();
    QCOMPARE(manager_->reads, 2);
    manager_->AnswerRead(Timer(true, true, InMinutesUs(50)));
    QVERIFY2(dialog.Status->text().startsWith(QStringLiteral("Nastavení je uložené. Příští")),
             qPrintable(dialog.Status->text()));
    QVERIFY(dialog.ScheduleOn->isChecked());
}

void TestScheduleWindowStates::aFailedStepThenAFailedReadShowBothAndNoWish() {
    SettingsWindow& dialog = Open();
    manager_->AnswerRead(Timer(false, false));
    dialog.ScheduleOn->setChecked(true);
    dialog.SaveButton->click();
    QCOMPARE(manager_->runs.size(), 1);
    manager_->Fail(QStringLiteral("Access denied"));
    QCOMPARE(manager_->reads, 2);
    manager_->Fail(QStringLiteral("Device or resource busy"));
    const QString text = dialog.Status->text();
    QVERIFY2(text.startsWith(QStringLiteral("Správce služeb ohlásil chybu:\nAccess denied\n\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\n\nSprávce služeb ohlásil chybu:\nDevice or resource "
                                          "busy\n\nNelze zjistit, zda je rozvrh zapnutý.")),
             qPrintable(text));
    // Neither on nor off: the window does not know.
    QCOMPARE(dialog.ScheduleOn->checkState(), Qt::PartiallyChecked);
    QVERIFY(!dialog.ScheduleOn->isEnabled());
    QVERIFY(dialog.SaveButton->isEnabled());
}

void TestScheduleWindowStates::aSaveBeforeTheFirstAnswerWaitsForIt() {
    SettingsWindow& dialog = Open();
    QCOMPARE(dialog.Status->text(), QStringLiteral("Zjišťuji stav rozvrhu…"));
    dialog.Interval->setText(QStringLiteral("30"));
    dialog.SaveButton->click();
    QCOMPARE(odp::CurrentIntervalMinutes(drop_in_dir_), 30);
    QCOMPARE(manager_->runs, QList<QList<Step>>{});
    QVERIFY2(dialog.Status->text().endsWith(QStringLiteral("Zjišťuji stav rozvrhu…")),
             qPrintable(dialog.Status->text()));
    // Once the manager answers, the new interval reaches it and counts from then.
    manager_->AnswerRead(Timer(true, true, InMinutesUs(20)));
    QCOMPARE(manager_->runs, (QList<QList<Step>>{{Step::Stop, Step::Reload, Step::Start}}));
    manager_->FinishSteps();
    manager_->AnswerRead(Timer(true, true, InMinutesUs(30)));
    QVERIFY2(dialog.Status->text().startsWith(QStringLiteral("Nastavení je uložené. Příští")),
             qPrintable(dialog.Status->text()));
}

// Whoever changes the timer or its service, the window reads it again; a choice not yet saved
// stays on the switch until the timer itself goes on or off.
void TestScheduleWindowStates::aChangeOfTheTimerIsReadAgain() {
    SettingsWindow& dialog = Open();
    manager_->AnswerRead(Timer(true, true, InMinutesUs(30)));
    QVERIFY(dialog.Status->text().startsWith(QStringLiteral("Příští přestávka: ")));
    dialog.ScheduleOn->setChecked(false);
    // Two changes while one read is out make one more read, after it.
    manager_->Change();
    manager_->Change();
    QCOMPARE(manager_->reads, 2);
    manager_->Change();
    QCOMPARE(manager_->reads, 2);
    TimerState breaking = Timer(true, true);
    breaking.break_open = true;
    manager_->AnswerRead(breaking);
    QCOMPARE(dialog.Status->text(),
             QString::fromUtf8(odp::kBreakOpenText.data(), qsizetype(odp::kBreakOpenText.size())));
    QVERIFY(!dialog.ScheduleOn->isChecked());
    QCOMPARE(manager_->reads, 3);
    manager_->AnswerRead(Timer(false, false));
    QCOMPARE(dialog.Status->text(), QStringLiteral("Rozvrh je vypnutý"));
    manager_->Change();
    manager_->AnswerRead(Timer(true, true, InMinutesUs(50)));
    QVERIFY(dialog.ScheduleOn->isChecked());
    QCOMPARE(manager_->reads, 4);
    QCOMPARE(manager_->runs, QList<QList<Step>>{});
}

// Each way to a long text, then the window at its default size and larger.
void TestScheduleWindowStates::everyTextCanBeReadAtTheDefaultSize_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("no service manager") << 0;
    QTest::newRow("the drop-in cannot be written") << 1;
    QTest::newRow("a step and the read after it failed") << 2;
}

void TestScheduleWindowStates::everyTextCanBeReadAtTheDefaultSize() {
    QFETCH(int, way);
    if (way == 1) {
        BlockFolder(drop_in_dir_);
    }
    SettingsWindow& dialog = Open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize default_size = dialog.size();
    if (way == 0) {
        manager_->NobodyThere();
        dialog.SaveButton->click();
    } else {
        manager_->AnswerRead(Timer(false, false));
        dialog.ScheduleOn->setChecked(true);
        dialog.Interval->setText(QStringLiteral("30"));
        dialog.SaveButton->click();
        if (way == 2) {
            manager_->Fail(QStringLiteral("Interactive authentication required."));
        }
        manager_->Fail(
            QStringLiteral("Transaction for odpocnik.timer/start is destructive "
                           "(graphical-session.target has 'stop' job queued)."));
    }
    QCoreApplication::processEvents();
    QVERIFY2(Unreadable(dialog.Status).isEmpty(), qPrintable(Unreadable(dialog.Status)));
    dialog.resize(default_size + QSize(240, 120));
    QCoreApplication::processEvents();
    QVERIFY2(Unreadable(dialog.Status).isEmpty(), qPrintable(Unreadable(dialog.Status)));
}

void TestScheduleWindowStates::theWarningAndPostponesShowTheFileAndSaveOnlyWhatChanged_data() {
    QTest::addColumn<QString>("rozvrh");     // the file's [Rozvrh] section
    QTest::addColumn<bool>("warn");          // the box as the file sets it
    QTest::addColumn<QStringList>("shown");  // the warning, the postpone, the count
    QTest::addColumn<QStringList>("typed");  // the same, empty: left as shown
    QTest::addColumn<int>("tick");           // then the box: -1 left, 0 off, 1 on
    QTest::addColumn<QString>("written");    // the [Rozvrh] section after saving
    const QStringList as_shown{QString(), QString(), QString()};
    QTest::newRow("no section, nothing changed")
        << QString() << true << QStringList{"1:00", "5", "2"} << as_shown << -1 << QString();
    QTest::newRow("no section, the warning typed")
        << QString() << true << QStringList{"1:00", "5", "2"} << QStringList{"2:30", "", ""} << -1
        << QStringLiteral("\r\n[Rozvrh]\r\nupozorneni=150\r\n");
    QTest::newRow("no warning: the rows are off; switched on, the default is written")
        << QStringLiteral("[Rozvrh]\r\nupozorneni=0\r\nodlozeni=15\r\nmax_odlozeni=0\r\n") << false
        << QStringList{"1:00", "15", "0"} << as_shown << 1
        << QStringLiteral("[Rozvrh]\r\nupozorneni=60\r\nodlozeni=15\r\nmax_odlozeni=0\r\n");
    QTest::newRow("switched off: the rows' texts are not read, the keys stay as written")
        << QStringLiteral("[Rozvrh]\r\nupozorneni=90\r\nodlozeni=0x0A\r\nmax_odlozeni=4\r\n")
        << true << QStringList{"1:30", "0x0A", "4"} << QStringList{"", "99", "mnoho"} << 0
        << QStringLiteral("[Rozvrh]\r\nupozorneni=0\r\nodlozeni=0x0A\r\nmax_odlozeni=4\r\n");
    QTest::newRow("the postpones typed, the warning kept")
        << QStringLiteral("[Rozvrh]\r\nupozorneni=45\r\n") << true << QStringList{"0:45", "5", "2"}
        << QStringList{"0:45", " 60 ", "0"} << -1
        << QStringLiteral("[Rozvrh]\r\nupozorneni=45\r\nodlozeni=60\r\nmax_odlozeni=0\r\n");
    QTest::newRow("values outside the limits show as written and stay unless changed")
        << QStringLiteral("[Rozvrh]\r\nupozorneni=5\r\nodlozeni=61\r\nmax_odlozeni=11\r\n") << true
        << QStringList{"0:05", "61", "11"} << QStringList{"", "", "3"} << -1
        << QStringLiteral("[Rozvrh]\r\nupozorneni=5\r\nodlozeni=61\r\nmax_odlozeni=3\r\n");
}

void TestScheduleWindowStates::theWarningAndPostponesShowTheFileAndSaveOnlyWhatChanged() {
    QFETCH(QString, rozvrh);
    QFETCH(bool, warn);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(int, tick);
    QFETCH(QString, written);
    Write(settings_, kBaseSettings + rozvrh.toStdString());
    SettingsWindow& dialog = Open();
    manager_->AnswerRead(Timer(false, false));
    QLineEdit* const fields[] = {dialog.Warning, dialog.Postpone, dialog.MostPostpones};
    QCOMPARE(dialog.WarnFirst->isChecked(), warn);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(fields[i]->text(), shown[i]);
        QCOMPARE(fields[i]->isEnabled(), warn);
        if (!typed[i].isEmpty()) fields[i]->setText(typed[i]);
    }
    if (tick >= 0) dialog.WarnFirst->setChecked(tick == 1);
    QCOMPARE(dialog.Postpone->isEnabled(), dialog.WarnFirst->isChecked());
    dialog.SaveButton->click();
    QVERIFY2(dialog.Status->text().startsWith(QStringLiteral("Nastavení je uložené.")),
             qPrintable(dialog.Status->text()));
    QCOMPARE(Read(settings_), kBaseSettings + written.toStdString());
    QCOMPARE(manager_->runs, QList<QList<Step>>{});
}

// On each page Tab goes round the page's tabs, every control of it that takes input and the
// buttons, each with a name a reader says; Ctrl+Tab goes to the next page. Each access key of
// the window is used once and takes the focus to its control; a box's rows that are off are
// left out.
void TestScheduleWindowStates::theWholeWindowByKeyboard() {
    SettingsWindow& dialog = Open();
    manager_->AnswerRead(Timer(false, false));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QStringList keys = AccessKeys(dialog);
    for (const QString& key : keys) QVERIFY2(keys.count(key) == 1, qPrintable(key));

    QWidget* const tabs = dialog.Pages->tabBar();
    const QList<QWidget*> buttons{dialog.SaveButton, dialog.CloseButton};
    const QList<QWidget*> schedule{dialog.ScheduleOn,     dialog.Interval,    dialog.NaturalBreak,
                                   dialog.WaitFullScreen, dialog.LongestWait, dialog.WaitDuringCall,
                                   dialog.WarnFirst,      dialog.Warning,     dialog.Postpone,
                                   dialog.MostPostpones};
    const std::pair<QWidget*, QList<QWidget*>> pages[] = {
        {dialog.BreakPage,
         {dialog.BreakLength, dialog.Extension, dialog.NoticeInterval, dialog.Patience}},
        {dialog.LookPage, {dialog.FormColour, dialog.CoverScreens}},
        {dialog.SchedulePage, schedule},
        {dialog.FilesPage, {dialog.SettingsFile, dialog.DataFolder, dialog.OpenDataFolder}},
    };
    const auto tab_chain = [&]() {
        tabs->setFocus();
        QList<QWidget*> chain;
        for (int i = 0; i < 30 && (chain.isEmpty() || QApplication::focusWidget() != chain[0]);
             ++i) {
            chain << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return chain;
    };
    const auto names = [](const QList<QWidget*>& widgets) {
        QStringList said;
        for (QWidget* widget : widgets) said << Name(widget);
        return said.join(QStringLiteral(", "));
    };
    dialog.ShowPage(SettingsPage::Break);
    for (const auto& [page, controls] : pages) {
        QCOMPARE(dialog.Pages->currentWidget(), page);
        const QList<QWidget*> expected = QList<QWidget*>{tabs} + controls + buttons;
        const QList<QWidget*> chain = tab_chain();
        QVERIFY2(chain == expected, qPrintable(names(chain)));
        for (QWidget* widget : expected) {
            QVERIFY2(!Name(widget).trimmed().isEmpty(), widget->metaObject()->className());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    }
    QCOMPARE(dialog.Pages->currentWidget(), dialog.BreakPage);
    const std::pair<QWidget*, const char*> said[] = {
        {dialog.BreakLength, "Délka přestávky"},
        {dialog.Extension, "Návrat a penalizace"},
        {dialog.NoticeInterval, "Poznámky každých"},
        {dialog.Patience, "Trpělivost"},
        {dialog.CoverScreens, "Zakrýt i ostatní obrazovky"},
        {dialog.Interval, "Interval"},
        {dialog.LongestWait, "Nejdelší čekání"},
        {dialog.WarnFirst, "Upozornit předem"},
        {dialog.Warning, "Upozornit předem"},
        {dialog.Postpone, "Odložit o"},
        {dialog.MostPostpones, "Nejvýše odložit"},
        {dialog.SettingsFile, "Soubor nastavení"},
        {dialog.DataFolder, "Složka dat"},
        {dialog.OpenDataFolder, "Otevřít složku ve správci souborů"},
        {dialog.SaveButton, "Uložit"},
    };
    for (const auto& [widget, name] : said) QCOMPARE(Name(widget), QString::fromUtf8(name));
    // A reader on this system says a list by its choice, and its label by the relation.
    QCOMPARE(Name(dialog.FormColour), QStringLiteral("stříbrná"));
    QCOMPARE(dialog.FormColour->accessibleName(), QStringLiteral("Barva okna"));
    // A field's unit and limits are said after its name.
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        if (field->parent() == dialog.FormColour) continue;
        QVERIFY2(
            !QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description).isEmpty(),
            qPrintable(Name(field)));
    }

    // A label's key takes the focus to its field, a box's to the box and flips it.
    const std::pair<Qt::Key, QWidget*> access[] = {
        {Qt::Key_D, dialog.BreakLength},    {Qt::Key_A, dialog.Extension},
        {Qt::Key_K, dialog.NoticeInterval}, {Qt::Key_T, dialog.Patience},
        {Qt::Key_B, dialog.FormColour},     {Qt::Key_Y, dialog.CoverScreens},
        {Qt::Key_R, dialog.ScheduleOn},     {Qt::Key_I, dialog.Interval},
        {Qt::Key_N, dialog.NaturalBreak},   {Qt::Key_C, dialog.WaitFullScreen},
        {Qt::Key_H, dialog.WaitDuringCall}, {Qt::Key_O, dialog.Postpone},
        {Qt::Key_L, dialog.MostPostpones},  {Qt::Key_P, dialog.WarnFirst},
        {Qt::Key_E, dialog.SettingsFile},   {Qt::Key_S, dialog.DataFolder},
    };
    for (const auto& [key, widget] : access) {
        for (const auto& [page, controls] : pages) {
            if (controls.contains(widget)) dialog.Pages->setCurrentWidget(page);
        }
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QVERIFY2(QApplication::focusWidget() == widget, qPrintable(Name(widget)));
    }
    QTRY_VERIFY(!dialog.CoverScreens->isChecked());
    QTRY_VERIFY(!dialog.WarnFirst->isChecked());
    QVERIFY(!dialog.NaturalBreak->isChecked() && !dialog.WaitDuringCall->isChecked());
    QVERIFY(!dialog.Postpone->isEnabled());
    dialog.ShowPage(SettingsPage::Schedule);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog.WarnFirst);
    // Alt+C took the full-screen wait's field out as well.
    QList<QWidget*> without = QList<QWidget*>{tabs} + schedule + buttons;
    without.removeOne(dialog.LongestWait);
    without.removeOne(dialog.Warning);
    without.removeOne(dialog.Postpone);
    without.removeOne(dialog.MostPostpones);
    QCOMPARE(tab_chain(), without);
    // The folder's button opens nothing here: the data folder of the test is not there yet.
    dialog.ShowPage(SettingsPage::Files);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY2(dialog.Status->text().startsWith(QStringLiteral("Složka dat ")),
                 qPrintable(dialog.Status->text()));
}

QTEST_MAIN(TestScheduleWindowStates)
#include "tst_schedule_window_states.moc"
