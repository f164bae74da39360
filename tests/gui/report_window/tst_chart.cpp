// SPDX-License-Identifier: GPL-3.0-or-later
// The chart page of the report window: what it draws, its keys, its periods, its picture.
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

#include "core/diary/report.h"
#include "form_fixture.h"
#include "gui/report_window/Unit6a.h"
#include "gui/report_window/chart_page.h"
#include "gui/report_window/chart_view.h"
#include "gui_test.h"

namespace {

// One line a day: date as ddmmyy, time of the start, then one digit of activity code per hour. The
// 13th has three hours of codes 3, 1 and 5, the 14th two hours of codes 2 and 0.
const QByteArray kExampleLog = "\r\n131207 0815 315\r\n141207 0905 20";

// The chart page of a shown report window over `log`.
struct ShownChart {
    // Goes the user's way, through the form's menu handler, and waits until the window is exposed
    // so that focus, layout and clicks are real.
    explicit ShownChart(const QByteArray& log) : f({{"statistika.odn", log}}) {
        f.Start().Graf1Click();
        page = f.form->ReportWindow()->GGraf;
        view = page->View;
        QVERIFY(QTest::qWaitForWindowExposed(page->window()));
    }
    FormFixture f;
    // Both pointers reach into the report window of f's form and own nothing, so they are good
    // only as long as f lives.
    ChartPage* page = nullptr;
    ChartView* view = nullptr;
};

// A segment cut down to what can be compared as a list: its bar, code and height, without position
// or colour.
struct Piece {
    int bar, code, height;
    bool operator==(const Piece&) const = default;
};

}  // namespace

class ChartTest : public GuiTest {
    Q_OBJECT
private slots:
    void drawsStackedBarsAndTheLegend() {
        ShownChart shown(kExampleLog);
        QCOMPARE(shown.f.form->ReportWindow()->PageControl1->currentWidget(),
                 shown.f.form->ReportWindow()->TabGraf);
        const ChartLayout layout = shown.view->Layout();
        // Two days on an axis of 4 hours: each hour a quarter of the plot, code 0 at the
        // bottom and the codes upwards, each in its colour.
        const int hour = layout.plot.height() / 4;
        QList<Piece> pieces;
        for (const ChartSegment& s : layout.segments) {
            pieces.append({s.bar, s.code, s.rect.height()});
            QCOMPARE(s.colour, ChartQColor(s.code));
            QCOMPARE(s.rect.width(), layout.columns[std::size_t(s.bar)].width());
        }
        for (Piece& piece : pieces) {
            // Dividing the plot into whole pixels may leave a piece one pixel off. Once checked,
            // the height is set to the nominal one so that the list below compares exactly.
            QVERIFY2(std::abs(piece.height - hour) <= 1, qPrintable(QString::number(piece.height)));
            piece.height = hour;
        }
        // The digits 3, 1, 5 come out as 1, 3, 5 and 2, 0 as 0, 2: pieces are stacked by code, not
        // by the order of the hours.
        QCOMPARE(
            pieces,
            (QList<Piece>{{0, 1, hour}, {0, 3, hour}, {0, 5, hour}, {1, 0, hour}, {1, 2, hour}}));
        // Each bar stands on the zero line and its pieces meet.
        for (std::size_t i = 1; i < layout.segments.size(); ++i) {
            const ChartSegment& below = layout.segments[i - 1];
            const ChartSegment& above = layout.segments[i];
            // QRect::bottom() is the last row inside the rectangle, so pieces that touch differ by
            // one: a bottom of 99 meets a top of 100.
            if (above.bar == below.bar) QCOMPARE(above.rect.bottom() + 1, below.rect.top());
        }
        QCOMPARE(layout.segments.front().rect.bottom(), layout.plot.bottom());
        QCOMPARE(ChartQColor(0), QColor(Qt::black));

        QStringList legend;
        for (const ChartLegendRow& row : layout.legend_rows) {
            legend << row.name + QLatin1Char(' ') + row.share;
            QCOMPARE(row.colour, ChartQColor(row.code));
        }
        // Five hours in all, each of another code, make 20 % apiece. Codes without hours are
        // listed too, with 0 %, and the rows go by name rather than by code.
        QCOMPARE(legend, (QStringList{"Alt+F4! 20 %", "Komunikace 20 %", "Moje 20 %",
                                      "Práce s PC 20 %", "Programování 0 %", "Různé 20 %",
                                      "Škola 0 %", "Web 0 %", "Zábava 0 %"}));
        QStringList labels;
        for (const ChartText& label : layout.bar_labels) labels << label.text;
        QVERIFY(labels.contains(QStringLiteral("14.12.")));
    }

    void arrowsChooseADayAndShowItsFigures() {
        ShownChart shown(kExampleLog);
        // The view has the focus as soon as the page is shown, so the arrows work without a click.
        QCOMPARE(shown.page->window()->focusWidget(), shown.view);
        // On a fresh chart Left starts from the end and chooses the last bar, index 1 of two.
        QTest::keyClick(shown.view, Qt::Key_Left);
        QCOMPARE(shown.view->SelectedBar(), 1);
        // Unlike the legend, the figures leave out codes without hours: here only codes 0 and 2
        // appear, one hour each.
        QCOMPARE(shown.page->FiguresLabel->text(),
                 QStringLiteral("pá 14.12.2007, Celkem: 2 h, Alt+F4!: 1 h, Moje: 1 h"));
        QTest::keyClick(shown.view, Qt::Key_Left);
        QTest::keyClick(shown.view, Qt::Key_Left);  // stays on the first
        QCOMPARE(shown.view->SelectedBar(), 0);
        QCOMPARE(shown.page->FiguresLabel->text(),
                 QStringLiteral("čt 13.12.2007, Celkem: 3 h, Komunikace: 1 h, Práce s PC: 1 h, "
                                "Různé: 1 h"));
        QTest::keyClick(shown.view, Qt::Key_End);
        QCOMPARE(shown.view->SelectedBar(), 1);
        // Plain text keeps the label from reading anything in the figures as markup.
        QCOMPARE(shown.page->FiguresLabel->textFormat(), Qt::PlainText);
    }

    void pointingAtABarShowsItsFigures() {
        ShownChart shown(kExampleLog);
        const ChartLayout layout = shown.view->Layout();
        const QPoint centre = layout.columns[0].center();
        QCOMPARE(shown.view->BarAt(centre), 0);
        // A point outside the bars, here in the legend, gives -1.
        QCOMPARE(shown.view->BarAt(layout.legend.center()), -1);
        // Sending the event straight to the viewport replaces the wait for the pointer to rest. It
        // carries the point twice, in viewport and in global coordinates.
        QHelpEvent help(QEvent::ToolTip, centre, shown.view->viewport()->mapToGlobal(centre));
        QCoreApplication::sendEvent(shown.view->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("čt 13.12.2007")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("Celkem: 3 h")));
        // The tip is a window shared by the whole process and would otherwise stay into the next
        // test.
        QToolTip::hideText();
    }

    void weeksAndMonthsCoverTheWholeDiary() {
        // Three months apart: one bar a month, one a week, the empty ones included.
        ShownChart shown("\r\n311207 2350 7\r\n010308 0800 06");
        // By days only the two days with entries get a bar; the gap between them is not drawn.
        QCOMPARE(shown.view->Model().bars.size(), std::size_t(2));
        QTest::mouseClick(shown.page->Months, Qt::LeftButton);
        QCOMPARE(shown.view->Model().period, odp::ChartPeriod::kMonths);
        // Clicking a period button hands the focus back to the view, so the arrows go on working.
        QCOMPARE(shown.page->window()->focusWidget(), shown.view);
        // December, January, February and March make 4.
        QCOMPARE(shown.view->Model().bars.size(), std::size_t(4));
        QTest::mouseClick(shown.page->Weeks, Qt::LeftButton);
        // The weeks beginning on Mondays from 31 December 2007 to 25 February 2008 make 9, the
        // last one holding Saturday 1 March.
        QCOMPARE(shown.view->Model().bars.size(), std::size_t(9));
        QCOMPARE(shown.view->Model().total_hours, 3u);
        QTest::mouseClick(shown.page->Days, Qt::LeftButton);
        QCOMPARE(shown.view->Model().period, odp::ChartPeriod::kDays);
    }

    void aLogThatDoesNotParseGivesTheStatisticsText() {
        // The first line is good, but 31 February in the second is no date, and one bad line
        // withholds the whole chart.
        ShownChart shown("\r\n131207 0815 3\r\n310207 0815 3");
        QVERIFY(shown.page->Unavailable->isVisible());
        QCOMPARE(shown.page->Unavailable->text(), QString::fromUtf8(odp::kStatisticsUnavailable));
        QVERIFY(!shown.view->isVisible());
        QVERIFY(!shown.page->SaveButton->isVisible());
    }

    void savesThePictureAsPng() {
        ShownChart shown(kExampleLog);
        const QString path = shown.f.dir.filePath(QStringLiteral("graf"));
        // Answers for the file dialog, used in order: a path without a suffix, to which .png is
        // added, then an empty one that stands for cancelling.
        shown.f.platform.image_answers << path << QString();
        QTest::mouseClick(shown.page->SaveButton, Qt::LeftButton);
        QImage saved(path + QStringLiteral(".png"), "PNG");
        QVERIFY(!saved.isNull());
        // The picture has twice the viewport's width and height in pixels.
        QCOMPARE(saved.size(), shown.view->viewport()->size() * 2);
        // Cancelled: nothing more.
        QTest::mouseClick(shown.page->SaveButton, Qt::LeftButton);
        QCOMPARE(QDir(shown.f.dir.path()).entryList({QStringLiteral("graf*")}).size(), 1);
        // A folder that does not exist says so.
        shown.f.platform.image_answers << shown.f.dir.filePath(QStringLiteral("no/graf.png"));
        // The message must be expected before the click that brings it up.
        shown.f.platform.ExpectMessageMatching(
            QStringLiteral("Obrázek se nepodařilo uložit do souboru .*no/graf\\.png\\."));
        QTest::mouseClick(shown.page->SaveButton, Qt::LeftButton);
    }
};

QTEST_MAIN(ChartTest)
#include "tst_chart.moc"
