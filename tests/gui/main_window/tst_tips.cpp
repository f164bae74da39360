// SPDX-License-Identifier: GPL-3.0-or-later
// The tip and the quotation: drawn at start and from the menu.
#include <QAction>
#include <QTabWidget>
#include <QtTest>

#include "core/files/cp1250.h"
#include "core/files/random.h"
#include "form_controls.h"
#include "form_fixture.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui_test.h"

namespace {

// Takes a UTF-8 literal and gives its CP1250 bytes, the encoding in which the tests write the data
// files.
QByteArray Cp(const char* utf8) { return QByteArray::fromStdString(odp::Utf8ToCp1250(utf8)); }

// The fallbacks stand for a missing file only; a file that is there but empty leaves the memo
// empty.
const QString kNoTip = QStringLiteral("Tip není dostupný. Soubor tip.odn nenalezen.");
const QString kNoQuote = QStringLiteral("Citáty nejsou dostupné. Soubor citaty.odn nenalezen.");
const QStringList kTips{QStringLiteral("Protáhni si záda."), QStringLiteral("Napij se vody."),
                        QStringLiteral("Podívej se z okna do dálky.")};

// Ends every line with CR LF, the last one too, so three tips must still count as three lines and
// not as three and an empty one.
QByteArray Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += Cp(line.toUtf8().constData()) + "\r\n";
    return bytes;
}

}  // namespace

// Each test builds its own FormFixture and puts the data files in place before Start(), because
// the first draw happens there.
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
        // A single line without a line end: the draw has one possible outcome, so the quotation
        // can be compared exactly.
        if (quoteFile) f.WriteData(QStringLiteral("citaty.odn"), Cp("Bez práce nejsou koláče."));
        TForm1& form = f.Start();
        if (tipFile) {
            // The draw at start may give any of the three tips, so membership is checked and the
            // text printed on failure.
            QVERIFY2(kTips.contains(MTip(form)->Text()), qPrintable(MTip(form)->Text()));
        } else {
            QCOMPARE(MTip(form)->Text(), kNoTip);
        }
        QCOMPARE(MCitat(form)->Text(),
                 quoteFile ? QStringLiteral("Bez práce nejsou koláče.") : kNoQuote);
        // A missing file at start is reported in the memo alone, with neither a message nor an
        // error, and the tip page is in front.
        QCOMPARE(PageControl1(form)->currentWidget(), TabSheet1(form));
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(f.platform.errors.isEmpty());
        if (!tipFile && !quoteFile) {
            // Nothing was drawn, so nothing seeded the generator before the first notice.
            QCOMPARE(form.Random().Next(), odp::RandomGenerator().Next());
        }
    }

    void menuDrawsReseedFromTheClockAndShowTheirPage() {
        FormFixture f({{"tip.odn", Lines(kTips)}});
        f.WriteData(QStringLiteral("citaty.odn"),
                    Lines({QStringLiteral("a"), QStringLiteral("b")}));
        TForm1& form = f.Start();
        for (int draw = 0; draw < 20; ++draw) {
            // The tip page is already in front after Start(), so another page is chosen first;
            // otherwise the first pass would not show that the draw switches pages.
            PageControl1(form)->setCurrentWidget(TabSheet2(form));
            ip1(form)->trigger();
            QCOMPARE(PageControl1(form)->currentWidget(), TabSheet1(form));
            // The line is the one the process's generator gives after a seed from the counter.
            odp::RandomGenerator reference;
            // The counter is read after the draw, so the comparison relies on it still holding the
            // value the form seeded from.
            reference.Seed(f.platform.counter);
            QCOMPARE(MTip(form)->Text(), kTips.at(int(reference.Below(3))));
            // Equal next numbers show that the form took exactly one number after seeding. This
            // moves both generators on, which does no harm, as the quotation draw seeds again.
            QCOMPARE(form.Random().Next(), reference.Next());

            Citt1(form)->trigger();
            QCOMPARE(PageControl1(form)->currentWidget(), TabSheet3(form));
            reference.Seed(f.platform.counter);
            // Below(2) gives the index of the line: 0 is "a", 1 is "b".
            QCOMPARE(MCitat(form)->Text(),
                     reference.Below(2) == 0 ? QStringLiteral("a") : QStringLiteral("b"));
        }
        QVERIFY(f.platform.errors.isEmpty());
    }

    void emptyFileGivesAnEmptyMemoWithoutAMessage() {
        // Two kinds of empty: a file of no bytes, and one holding nothing but a line end.
        FormFixture f({{"tip.odn", QByteArray()}, {"citaty.odn", "\r\n"}});
        TForm1& form = f.Start();
        QCOMPARE(MTip(form)->Text(), QString());
        QCOMPARE(MCitat(form)->Text(), QString());
        // Drawing again directly must keep the memos empty and stay as quiet as the start was.
        form.DalsiTip();
        form.DalsiCitat();
        QCOMPARE(MTip(form)->Text(), QString());
        QCOMPARE(MCitat(form)->Text(), QString());
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(f.platform.errors.isEmpty());
    }

    void failedMenuDrawShowsTheSystemReasonAndKeepsThePage_data() {
        QTest::addColumn<bool>("tip");
        // The reasons are the system's own error texts in English, so the test depends on their
        // not being translated.
        QTest::addColumn<QString>("reason");
        QTest::newRow("tip missing") << true << QStringLiteral("No such file or directory");
        QTest::newRow("quote missing") << false << QStringLiteral("No such file or directory");
        QTest::newRow("tip is a directory") << true << QStringLiteral("Is a directory");
    }
    void failedMenuDrawShowsTheSystemReasonAndKeepsThePage() {
        QFETCH(bool, tip);
        QFETCH(QString, reason);
        // Both files are good at start, so both memos hold a line of kTips before the failure.
        FormFixture f({{"tip.odn", Lines(kTips)}, {"citaty.odn", Lines(kTips)}});
        TForm1& form = f.Start();
        const QString name = tip ? QStringLiteral("tip.odn") : QStringLiteral("citaty.odn");
        // Removed only after Start(), so it is the menu draw that meets the failure and not the
        // quiet fallback of the start.
        QVERIFY(QFile::remove(f.dataDir() + name));
        // A directory under the file's name makes the path exist yet be unreadable as a file,
        // which gives a different reason.
        if (reason == QLatin1String("Is a directory")) QVERIFY(QDir().mkdir(f.dataDir() + name));
        PageControl1(form)->setCurrentWidget(TabSheet2(form));

        // The error has to be announced before the trigger. The name is escaped because its dot
        // would otherwise match any character.
        f.platform.ExpectError(QStringLiteral("Soubor .*") + QRegularExpression::escape(name) +
                               QStringLiteral(": ") + QRegularExpression::escape(reason));
        (tip ? ip1(form) : Citt1(form))->trigger();
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY2(f.platform.errors.first().contains(reason), qPrintable(f.platform.errors.first()));
        QVERIFY(f.platform.errors.first().contains(name));
        // The memo of the failed draw is emptied and gets no fallback text, while the other memo
        // keeps its line from the start.
        QCOMPARE((tip ? MTip(form) : MCitat(form))->Text(), QString());
        QVERIFY(kTips.contains((tip ? MCitat(form) : MTip(form))->Text()));
        QCOMPARE(PageControl1(form)->currentWidget(), TabSheet2(form));
        QVERIFY(f.platform.messages.isEmpty());
    }

    void longLinesAndCzechLettersAreShownWhole() {
        FormFixture f;
        // 33 characters repeated 12 times make one line of 396, ending in a space that must
        // survive as well.
        const QString line = QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy. ").repeated(12);
        f.WriteData(QStringLiteral("tip.odn"), Cp(line.toUtf8().constData()));
        TForm1& form = f.Start();
        QCOMPARE(MTip(form)->Text(), line);
    }
};

QTEST_MAIN(TipsTest)
#include "tst_tips.moc"
