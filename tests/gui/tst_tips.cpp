// SPDX-License-Identifier: GPL-3.0-or-later
// The tip and the quotation: drawn at start and from the menu.
#include <QAction>
#include <QTabWidget>
#include <QtTest>

#include "core/cp1250.h"
#include "core/random.h"
#include "form_fixture.h"
#include "gui/widgets.h"
#include "gui_test.h"

namespace {

// Writes the tip and quotation files as CP1250 bytes into a fixture's data directory, starts the
// form on them and compares the two memos, the current page and what the fake platform recorded.
// Files that the first draw should find must be written before Start(), which already fills both
// memos. Random picks are checked against a second generator seeded from the same counter, so
// these tests also fix how the form seeds and how many numbers it takes.
QByteArray Cp(const char* utf8) { return QByteArray::fromStdString(odp::Utf8ToCp1250(utf8)); }

const QString kNoTip = QStringLiteral("Tip není dostupný. Soubor tip.odn nenalezen.");
const QString kNoQuote = QStringLiteral("Citáty nejsou dostupné. Soubor citaty.odn nenalezen.");
const QStringList kTips{QStringLiteral("Protáhni si záda."), QStringLiteral("Napij se vody."),
                        QStringLiteral("Podívej se z okna do dálky.")};

// The last line gets its CRLF too; the draw from three tips is still expected to be Below(3), so
// the final line end must not count as a fourth, empty tip.
QByteArray Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += Cp(line.toUtf8().constData()) + "\r\n";
    return bytes;
}

}  // namespace

class TipsTest : public GuiTest {
    Q_OBJECT
private slots:
    void startShowsALineOfEachFileOrItsFallback_data() {
        QTest::addColumn<bool>("tipFile");
        QTest::addColumn<bool>("quoteFile");
        QTest::newRow("both") << true << true;
        QTest::newRow("no tip file") << false << true;
        QTest::newRow("no quote file") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void startShowsALineOfEachFileOrItsFallback() {
        QFETCH(bool, tipFile);
        QFETCH(bool, quoteFile);
        FormFixture f;
        if (tipFile) f.WriteData(QStringLiteral("tip.odn"), Lines(kTips));
        // A single line leaves the draw one possible result, so the quotation can be compared
        // exactly, while the tip is only looked up among three. It has no line end and must still
        // be read.
        if (quoteFile) f.WriteData(QStringLiteral("citaty.odn"), Cp("Bez práce nejsou koláče."));
        TForm1& form = f.Start();
        if (tipFile) {
            QVERIFY2(kTips.contains(form.MTip->Text()), qPrintable(form.MTip->Text()));
        } else {
            QCOMPARE(form.MTip->Text(), kNoTip);
        }
        QCOMPARE(form.MCitat->Text(),
                 quoteFile ? QStringLiteral("Bez práce nejsou koláče.") : kNoQuote);
        QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet1);
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(f.platform.errors.isEmpty());
        if (!tipFile && !quoteFile) {
            // Nothing was drawn, so nothing seeded the generator before the first notice.
            QCOMPARE(form.random.Next(), odp::RandomGenerator().Next());
        }
    }

    void menuDrawsReseedFromTheClockAndShowTheirPage() {
        FormFixture f({{"tip.odn", Lines(kTips)}});
        f.WriteData(QStringLiteral("citaty.odn"),
                    Lines({QStringLiteral("a"), QStringLiteral("b")}));
        TForm1& form = f.Start();
        for (int draw = 0; draw < 20; ++draw) {
            // Starts from a page neither draw shows, so a draw that left the page alone would be
            // caught.
            form.PageControl1->setCurrentWidget(form.TabSheet2);
            form.ip1->trigger();
            QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet1);
            // The line is the one the process's generator gives after a seed from the counter.
            odp::RandomGenerator reference;
            reference.Seed(f.platform.counter);
            QCOMPARE(form.MTip->Text(), kTips.at(int(reference.Below(3))));
            // Equal next numbers show that the draw took just as many as the reference did. Taking
            // one here does not disturb the quotation, which is drawn after a fresh seed.
            QCOMPARE(form.random.Next(), reference.Next());

            form.Citt1->trigger();
            QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet3);
            reference.Seed(f.platform.counter);
            QCOMPARE(form.MCitat->Text(),
                     reference.Below(2) == 0 ? QStringLiteral("a") : QStringLiteral("b"));
        }
        QVERIFY(f.platform.errors.isEmpty());
    }

    void emptyFileGivesAnEmptyMemoWithoutAMessage() {
        // A file that is there but holds no text is not a missing one: the memo stays empty and
        // kNoTip or kNoQuote is not shown.
        FormFixture f({{"tip.odn", QByteArray()}, {"citaty.odn", "\r\n"}});
        TForm1& form = f.Start();
        QCOMPARE(form.MTip->Text(), QString());
        QCOMPARE(form.MCitat->Text(), QString());
        form.DalsiTip();
        form.DalsiCitat();
        QCOMPARE(form.MTip->Text(), QString());
        QCOMPARE(form.MCitat->Text(), QString());
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(f.platform.errors.isEmpty());
    }

    void failedMenuDrawShowsTheSystemReasonAndKeepsThePage_data() {
        QTest::addColumn<bool>("tip");
        QTest::addColumn<QString>("reason");
        QTest::newRow("tip missing") << true << QStringLiteral("No such file or directory");
        QTest::newRow("quote missing") << false << QStringLiteral("No such file or directory");
        QTest::newRow("tip is a directory") << true << QStringLiteral("Is a directory");
    }
    void failedMenuDrawShowsTheSystemReasonAndKeepsThePage() {
        QFETCH(bool, tip);
        QFETCH(QString, reason);
        // Both files exist at the start, so both memos hold a line before the menu draw fails. The
        // quotation file gets the tips as well, which lets one check against kTips serve either
        // memo.
        FormFixture f({{"tip.odn", Lines(kTips)}, {"citaty.odn", Lines(kTips)}});
        TForm1& form = f.Start();
        const QString name = tip ? QStringLiteral("tip.odn") : QStringLiteral("citaty.odn");
        QVERIFY(QFile::remove(f.dataDir() + name));
        // The directory takes the name just freed by remove(), so the path exists but cannot be
        // read as a file, which gives a different system reason.
        if (reason == QLatin1String("Is a directory")) QVERIFY(QDir().mkdir(f.dataDir() + name));
        form.PageControl1->setCurrentWidget(form.TabSheet2);

        // Announced before the trigger that causes it. The name is escaped because the dot in
        // "tip.odn" would otherwise match any character.
        f.platform.ExpectError(QStringLiteral("Soubor .*") + QRegularExpression::escape(name) +
                               QStringLiteral(": ") + QRegularExpression::escape(reason));
        (tip ? form.ip1 : form.Citt1)->trigger();
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY2(f.platform.errors.first().contains(reason), qPrintable(f.platform.errors.first()));
        QVERIFY(f.platform.errors.first().contains(name));
        // The failed draw clears its own memo, so no old line passes for a new one; the other memo
        // keeps its line from the start.
        QCOMPARE((tip ? form.MTip : form.MCitat)->Text(), QString());
        QVERIFY(kTips.contains((tip ? form.MCitat : form.MTip)->Text()));
        QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet2);
        QVERIFY(f.platform.messages.isEmpty());
    }

    void longLinesAndCzechLettersAreShownWhole() {
        FormFixture f;
        // 33 characters twelve times make 396, each a single byte in CP1250. The text ends in a
        // space, so trimming would fail the comparison as surely as cutting it short.
        const QString line = QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy. ").repeated(12);
        f.WriteData(QStringLiteral("tip.odn"), Cp(line.toUtf8().constData()));
        TForm1& form = f.Start();
        QCOMPARE(form.MTip->Text(), line);
    }
};

QTEST_MAIN(TipsTest)
#include "tst_tips.moc"
