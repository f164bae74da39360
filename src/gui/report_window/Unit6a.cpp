// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_window/Unit6a.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/diary/postpones.h"
#include "core/diary/records.h"
#include "core/diary/report.h"
#include "core/files/data_files.h"
#include "core/files/file_io.h"
#include "gui/report_window/chart_page.h"
#include "gui/report_window/report_view.h"
#include "gui/report_window/screen_reader_names.h"
#include "gui/widgets/design_metrics.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/text_convert.h"
#include "platform/platform.h"
#include "platform/qt_report_locale.h"

namespace {

// Fills a page with one memo of the given type. The page owns both the memo and the layout, and
// since a widget takes a single layout, this is meant to be called once for a page.
template <class Memo>
Memo* ReportMemo(QWidget* page) {
    auto* memo = new Memo(page);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    return memo;
}

}  // namespace

TForm3::TForm3(Platform& platform, std::string data_dir, QWidget* owner)
    // A window of its own kept above its owner: switching between the two stays inside
    // the application, and closing it only hides it.
    : QWidget(owner, Qt::Tool), platform_(platform), data_dir_(std::move(data_dir)) {
    setWindowTitle(QStringLiteral("Odpočník - rozšířené"));
    QFont font = DesignFont(kMonospace, 13);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
    // The design's outer size is 545 x 454; the page control fills the client area.
    resize(Px(537), Px(425));
    move(Px(356), Px(188));
    // FormCreate writes straight into the memos and the chart, so the controls have to be built
    // before it runs.
    BuildControls();
    FormCreate();
}

void TForm3::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);
    // The pages are made without a parent; addTab below hands them to the tab widget, which then
    // owns them.
    TabHistorie = new QWidget;
    TabNapoveda = new QWidget;
    TabStatistika = new QWidget;
    MHistorie = ReportMemo<ReportView>(TabHistorie);
    MNapoveda = ReportMemo<QPlainTextEdit>(TabNapoveda);
    MStatistika = ReportMemo<ReportView>(TabStatistika);
    PageControl1->addTab(TabHistorie, QStringLiteral("Historie"));
    PageControl1->addTab(TabNapoveda, QStringLiteral("Nápověda"));
    PageControl1->addTab(TabStatistika, QStringLiteral("Statistika"));
    // The chart page is its own tab page, so both pointers name one object: TabGraf for comparing
    // with the current page, GGraf for calling the chart.
    TabGraf = GGraf = new ChartPage(platform_);
    PageControl1->addTab(TabGraf, QStringLiteral("Graf"));
    // The arrows choose a day as soon as the chart is in sight.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // ChartPage passes the focus on to its view through its focus proxy, which it drops when
        // the chart is unavailable.
        if (PageControl1->currentWidget() == TabGraf) GGraf->setFocus();
    });
    NameReportWindow(*this);
}

void TForm3::FormCreate() {
    // One reading for every page: a log that cannot be read or parsed gives each its text.
    const QtReportLocale locale;
    // Gets a value only after the log has been both read and parsed; while it is empty, the
    // history, statistics and chart show their unavailable texts.
    std::optional<std::vector<odp::DayLine>> days;
    std::string log;
    try {
        // The file name is appended to the directory as it stands, with no separator put between
        // them.
        log = odp::ReadFile(data_dir_ + odp::kLogFileName);
        days = odp::ReadDayLines(log);
    } catch (const odp::FileError&) {
    }
    if (days) {
        // Today comes from the platform's clock, not from the last day in the log, and is turned
        // into a diary day number for counting the postpones.
        const QDate today = platform_.Now().date();
        const odp::PostponeCounts postpones = odp::CountPostponesIn(
            data_dir_, odp::DiaryDayOf(today.year(), today.month(), today.day()).day_number);
        const odp::ReportTexts texts =
            odp::BuildReportTexts(*days, locale, platform_.TickCount(), postpones);
        MHistorie->SetUtf8(QByteArray::fromStdString(texts.history));
        MStatistika->SetUtf8(QByteArray::fromStdString(texts.statistics));
        // The chart gets a locale of its own because it keeps it for periods built later, while
        // the local one ends with this function.
        GGraf->SetDays(*days, std::make_unique<QtReportLocale>());
    } else {
        MHistorie->setPlainText(FromUtf8(odp::kHistoryUnavailable));
        MStatistika->setPlainText(FromUtf8(odp::kStatisticsUnavailable));
        GGraf->SetUnavailable(FromUtf8(odp::kStatisticsUnavailable));
    }

    QString help;
    // Read apart from the log, so that a missing help file leaves the other pages as they are, and
    // a missing log leaves the help.
    try {
        help = FromCp1250(odp::ReadFile(data_dir_ + odp::kHelpFileName));
        // Each pair becomes one line break: "a\r\nb" turns into "a\nb".
        help.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    } catch (const odp::FileError&) {
        help = FromUtf8(odp::kHelpUnavailable);
    }
    MNapoveda->setPlainText(help);
}
