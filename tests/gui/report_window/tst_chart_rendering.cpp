// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as it is drawn, against a stored picture at device pixel ratios 1 and 2. The
// pictures are compared in blocks of 4 x 4 logical pixels, so that glyphs drawn a pixel
// apart (another hinting, another font version) pass and a missing or recoloured bar does
// not. ODP_UPDATE_REFERENCE=1 writes the pictures anew into tests/gui/report_window/reference/.
#include <QPainter>
#include <QtTest>

#include "core/diary/report.h"
#include "czech_report_locale.h"
#include "gui/report_window/chart_view.h"
#include "gui_test.h"

namespace {

const char kLog[] =
    "\r\n031207 0800 3341\r\n041207 0805 44412\r\n051207 0830 0\r\n061207 0750 776"
    "\r\n071207 0900 5508\r\n101207 0815 333333\r\n111207 0815 12\r\n121207 0900 20"
    "\r\n131207 0815 315\r\n141207 0905 28866";

constexpr int kBlock = 4;
constexpr double kTolerance = 0.005;  // of the blocks

// Average colour of each block of kBlock x kBlock logical pixels.
QImage Blocks(const QImage& image) {
    const QSize logical = image.deviceIndependentSize().toSize();
    return image.scaled(logical / kBlock, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool Near(const QColor& p, const QColor& q) {
    return std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                     std::abs(p.blue() - q.blue())}) <= 64;
}

// The share of blocks of `a` with no block of `b` of a near colour at most kReach blocks
// away: other text widths move the plot by a few pixels.
constexpr int kReach = 2;
double DifferentBlocks(const QImage& a, const QImage& b) {
    const QImage x = Blocks(a), y = Blocks(b);
    if (x.size() != y.size()) return 1;
    int different = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QColor p = x.pixelColor(column, row);
            bool matched = false;
            for (int dy = -kReach; dy <= kReach && !matched; ++dy) {
                for (int dx = -kReach; dx <= kReach && !matched; ++dx) {
                    const QPoint at(column + dx, row + dy);
                    matched = y.rect().contains(at) && Near(p, y.pixelColor(at));
                }
            }
            different += !matched;
        }
    }
    return double(different) / (x.width() * x.height());
}

QString ReferencePath(qreal ratio) {
    return qEnvironmentVariable("ODP_SOURCE_DIR") +
           QStringLiteral("/tests/gui/report_window/reference/chart-%1x.png").arg(ratio);
}

struct Chart {
    // Another family stands in for glyphs that moved: more change than any hinting.
    explicit Chart(const QString& family = QStringLiteral("DejaVu Sans Mono"),
                   QFont::HintingPreference hinting = QFont::PreferDefaultHinting) {
        const auto days = odp::ReadDayLines(kLog);
        view.SetModel(
            odp::BuildChart(*days, odp::ChartPeriod::kDays, odp::testing::CzechReportLocale()));
        QFont font(family);
        font.setPixelSize(12);
        font.setHintingPreference(hinting);
        view.setFont(font);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(kSize);
    }
    static constexpr QSize kSize{480, 260};
    ChartView view;
};

}  // namespace

class ChartRenderingTest : public GuiTest {
    Q_OBJECT
private slots:
    void matchesTheStoredPicture_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }
    void matchesTheStoredPicture() {
        QFETCH(qreal, ratio);
        Chart chart;
        const QImage image = chart.view.Render(Chart::kSize, ratio);
        QCOMPARE(image.size(), Chart::kSize * ratio);
        if (qEnvironmentVariableIsSet("ODP_UPDATE_REFERENCE")) {
            QVERIFY(image.save(ReferencePath(ratio)));
            QSKIP("reference written");
        }
        QImage reference(ReferencePath(ratio));
        QVERIFY2(!reference.isNull(), qPrintable(ReferencePath(ratio)));
        reference.setDevicePixelRatio(ratio);
        qInfo() << "different blocks" << DifferentBlocks(image, reference);
        QVERIFY(DifferentBlocks(image, reference) < kTolerance);

        // The tolerance itself: other hinting or other glyphs pass, a code in another
        // colour does not.
        for (const auto& [family, hinting] :
             {std::pair{QStringLiteral("DejaVu Sans Mono"), QFont::PreferFullHinting},
              std::pair{QStringLiteral("DejaVu Sans Mono"), QFont::PreferNoHinting},
              std::pair{QStringLiteral("Liberation Mono"), QFont::PreferDefaultHinting}}) {
            Chart other(family, hinting);
            const double different =
                DifferentBlocks(other.view.Render(Chart::kSize, ratio), reference);
            qInfo() << family << hinting << different;
            QVERIFY(different < kTolerance);
        }
        QImage recoloured = image;
        QPainter painter(&recoloured);
        const ChartLayout layout =
            LayOutChart(chart.view.Model(), Chart::kSize, QFontMetrics(chart.view.font()), 0, ",");
        for (const ChartSegment& piece : layout.segments) {
            if (piece.code == 3) painter.fillRect(piece.rect, ChartQColor(7));
        }
        painter.end();
        qInfo() << "one code recoloured" << DifferentBlocks(recoloured, reference);
        QVERIFY(DifferentBlocks(recoloured, reference) >= kTolerance);
    }
};

QTEST_MAIN(ChartRenderingTest)
#include "tst_chart_rendering.moc"
