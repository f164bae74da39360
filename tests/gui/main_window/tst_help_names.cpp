// SPDX-License-Identifier: GPL-3.0-or-later
// The help page read against the program: every menu item, option and name on screen that
// data/odpocnik.hlp quotes exists under that name, and every menu item and option is in
// it. The help writes a menu item as „Nabídka › Položka“, a name on screen as „Název“ and
// an option with its two dashes. And its lines fit the report window unwrapped.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QtTest>

#include "core/files/cp1250.h"
#include "form_fixture.h"
#include "gui/report_window/Unit6a.h"
#include "gui_test.h"

namespace {

const QString kMenuArrow = QStringLiteral(" › ");

// The ways into the settings window, which the help must name and the program must have.
const QStringList kSettingsWindowMenuItems{QStringLiteral("Úpravy › Nastavení...")};
const QStringList kSettingsWindowOptions{QStringLiteral("--nastaveni")};

QString SourceDir() { return qEnvironmentVariable("ODP_SOURCE_DIR"); }

QByteArray HelpBytes() {
    QFile file(SourceDir() + QStringLiteral("/data/odpocnik.hlp"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The help as the report window shows it.
QString HelpText() {
    const QByteArray bytes = HelpBytes();
    QString text = QString::fromStdString(odp::Cp1250ToUtf8(bytes.toStdString()));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A quotation may run over a line end; its words are taken as one line.
QStringList Quotes(const QString& help) {
    QStringList quotes;
    static const QRegularExpression quoted(QStringLiteral("„([^“]*)“"));
    for (const auto& match : quoted.globalMatch(help)) quotes << match.captured(1).simplified();
    quotes.removeDuplicates();
    return quotes;
}

QStringList Options(const QString& text) {
    QStringList options;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    for (const auto& match : option.globalMatch(text)) options << match.captured(0);
    options.removeDuplicates();
    return options;
}

// A text as a person reads it on screen: no accelerator marks, no colon after a label.
QString OnScreen(QString text) {
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

// "Úpravy › Nový tip" for every item of the main window's menus as built.
QStringList MenuItems() {
    FormFixture f;
    TForm1& form = f.Start();
    QStringList items;
    for (const QAction* menu : form.menuBar()->actions()) {
        if (!menu->menu()) continue;
        for (const QAction* item : menu->menu()->actions()) {
            // The blank spacer of "Program" is no item to name.
            if (item->isSeparator() || item->text().trimmed().isEmpty()) continue;
            items << OnScreen(menu->text()) + kMenuArrow + OnScreen(item->text());
        }
    }
    return items;
}

// The options that `odpocnik --help` lists.
QStringList ListedOptions() {
    QProcess program;
    program.start(qEnvironmentVariable("ODP_PROGRAM"), {QStringLiteral("--help")});
    if (!program.waitForFinished(10000) || program.exitCode() != 0) return {};
    QStringList options;
    static const QRegularExpression listed(QStringLiteral("^ +(--[a-z][a-z-]*)"),
                                           QRegularExpression::MultilineOption);
    for (const auto& match : listed.globalMatch(QString::fromUtf8(program.readAllStandardOutput())))
        options << match.captured(1);
    return options;
}

// Every string literal of the sources as it shows on screen: window titles, pages, buttons,
// boxes and the texts of the core.
QSet<QString> SourceTexts() {
    QSet<QString> texts;
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression escape(QStringLiteral("\\\\[nrt]"));
    QDirIterator it(SourceDir() + QStringLiteral("/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const auto& match : literal.globalMatch(source)) {
            texts << OnScreen(match.captured(1).replace(escape, QStringLiteral(" ")));
        }
    }
    return texts;
}

// A name the program writes, or one it writes with a count after it ("Odložit o 5 minut"
// from "Odložit o ").
bool ProgramWrites(const QSet<QString>& texts, const QString& name) {
    if (texts.contains(name)) return true;
    static const QRegularExpression counted(QStringLiteral("^(.*) \\d"));
    for (auto match = counted.match(name); match.hasMatch();
         match = counted.match(match.captured(1))) {
        if (texts.contains(match.captured(1))) return true;
    }
    return false;
}

void AddNameRows(const QStringList& names) {
    QTest::addColumn<QString>("name");
    for (const QString& name : names) QTest::newRow(name.toUtf8().constData()) << name;
}

}  // namespace

class HelpNamesTest : public GuiTest {
    Q_OBJECT
private slots:
    void theHelpFileReads() {
        QVERIFY2(!SourceDir().isEmpty(), "ODP_SOURCE_DIR must name the source tree");
        const QString help = HelpText();
        QVERIFY(help.contains(QStringLiteral("přestávk")));
        QVERIFY(!help.contains(QChar(0xFFFD)));
        QVERIFY(!Quotes(help).isEmpty());
        QVERIFY2(!ListedOptions().isEmpty(), "ODP_PROGRAM must name the built program");
    }

    void menuItemsTheHelpQuotesExist_data() {
        QStringList items = kSettingsWindowMenuItems;
        for (const QString& quote : Quotes(HelpText())) {
            if (quote.contains(kMenuArrow)) items << quote;
        }
        items.removeDuplicates();
        AddNameRows(items);
    }
    void menuItemsTheHelpQuotesExist() {
        QFETCH(QString, name);
        static const QStringList built = MenuItems();
        QVERIFY2(built.contains(name),
                 qPrintable(QStringLiteral("the menus hold: ") + built.join(QStringLiteral("; "))));
    }

    void everyMenuItemIsInTheHelp_data() { AddNameRows(MenuItems() + kSettingsWindowMenuItems); }
    void everyMenuItemIsInTheHelp() {
        QFETCH(QString, name);
        QVERIFY(Quotes(HelpText()).contains(name));
    }

    void optionsTheHelpNamesExist_data() {
        QStringList options = kSettingsWindowOptions + Options(HelpText());
        options.removeDuplicates();
        AddNameRows(options);
    }
    void optionsTheHelpNamesExist() {
        QFETCH(QString, name);
        static const QStringList listed = ListedOptions();
        QVERIFY2(listed.contains(name), qPrintable(QStringLiteral("odpocnik --help lists: ") +
                                                   listed.join(QLatin1Char(' '))));
    }

    void everyOptionIsInTheHelp_data() { AddNameRows(ListedOptions() + kSettingsWindowOptions); }
    void everyOptionIsInTheHelp() {
        QFETCH(QString, name);
        QVERIFY(Options(HelpText()).contains(name));
    }

    // Window titles, pages, buttons and boxes.
    void namesTheHelpQuotesExist_data() {
        QStringList names;
        for (const QString& quote : Quotes(HelpText())) {
            if (!quote.contains(kMenuArrow)) names << quote;
        }
        AddNameRows(names);
    }
    void namesTheHelpQuotesExist() {
        QFETCH(QString, name);
        static const QSet<QString> texts = SourceTexts();
        QVERIFY(ProgramWrites(texts, name));
    }

    // A line the window wraps breaks the tables and lists of the help.
    void everyLineFitsTheReportWindowAtItsSize() {
        FormFixture f({{"odpocnik.hlp", HelpBytes()}});
        TForm1& form = f.Start();
        form.Help1Click();
        TForm3* report = form.ReportWindow();
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QPlainTextEdit* memo = report->MNapoveda;
        QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            layout->blockBoundingRect(block);  // lays the block out
            QVERIFY2(block.lineCount() == 1, qPrintable(block.text()));
        }
    }
};

QTEST_MAIN(HelpNamesTest)
#include "tst_help_names.moc"
