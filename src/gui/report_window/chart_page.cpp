// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_window/chart_page.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/report_window/chart_view.h"
#include "gui/report_window/screen_reader_names.h"
#include "gui/widgets/announcements.h"
#include "platform/platform.h"

namespace {

// Plain text keeps QLabel from guessing at markup, so a "<" in the text is shown as it is.
QLabel* PlainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

ChartPage::ChartPage(Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* controls = new QHBoxLayout;
    Days = new QRadioButton(QStringLiteral("Posledních 30 &dní"), this);
    Weeks = new QRadioButton(QStringLiteral("&Týdny"), this);
    Months = new QRadioButton(QStringLiteral("&Měsíce"), this);
    SaveButton = new QPushButton(QStringLiteral("&Uložit obrázek..."), this);
    // The ids are the period values themselves, which lets the click handler cast an id straight
    // back to a ChartPeriod.
    auto* periods = new QButtonGroup(this);
    periods->addButton(Days, static_cast<int>(odp::ChartPeriod::kDays));
    periods->addButton(Weeks, static_cast<int>(odp::ChartPeriod::kWeeks));
    periods->addButton(Months, static_cast<int>(odp::ChartPeriod::kMonths));
    Days->setChecked(true);
    for (QWidget* control : {static_cast<QWidget*>(Days), static_cast<QWidget*>(Weeks),
                             static_cast<QWidget*>(Months)}) {
        controls->addWidget(control);
    }
    controls->addStretch();
    controls->addWidget(SaveButton);
    layout->addLayout(controls);

    View = new ChartView(this);
    layout->addWidget(View, 1);
    FiguresLabel = PlainLabel(this);
    NameChartPage(*this);
    // Writes to both View and FiguresLabel, so it can only come after the two have been created.
    ShowFiguresLine(QStringLiteral("Šipky vlevo a vpravo vybírají sloupec."));
    layout->addWidget(FiguresLabel);
    Unavailable = PlainLabel(this);
    Unavailable->setWordWrap(true);
    Unavailable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Unavailable->hide();
    // Shares the stretch of the view, but a hidden widget takes no room; when SetUnavailable swaps
    // the two, the text fills the view's place.
    layout->addWidget(Unavailable, 1);
    // Setting the focus on the page, as the report window does when the tab is chosen, lands in
    // the chart.
    setFocusProxy(View);

    // After a period is chosen the arrows go back to choosing a bar.
    connect(periods, &QButtonGroup::idClicked, this, [this](int id) {
        ShowPeriod(static_cast<odp::ChartPeriod>(id));
        View->setFocus();
    });
    // The connections use controls that stay for the page's lifetime, and a click on a period
    // needs SetDays to have run, because ShowPeriod reads the locale.
    connect(SaveButton, &QPushButton::clicked, this, &ChartPage::SaveImage);
    connect(View, &ChartView::selectionChanged, this, &ChartPage::ShowFigures);
}

void ChartPage::SetDays(const std::vector<odp::DayLine>& days,
                        std::unique_ptr<const odp::ReportLocale> locale) {
    days_ = odp::ChartDays(days);
    locale_ = std::move(locale);
    // Models kept from earlier days would otherwise be shown again by ShowPeriod.
    models_ = {};
    Days->setChecked(true);
    // Called explicitly because setChecked does not send idClicked, which comes only from a click.
    // The days and the locale have to be in place by now.
    ShowPeriod(odp::ChartPeriod::kDays);
}

void ChartPage::SetUnavailable(const QString& text) {
    Unavailable->setText(text);
    Unavailable->show();
    for (QWidget* control : {static_cast<QWidget*>(View), static_cast<QWidget*>(FiguresLabel),
                             static_cast<QWidget*>(Days), static_cast<QWidget*>(Weeks),
                             static_cast<QWidget*>(Months), static_cast<QWidget*>(SaveButton)}) {
        control->hide();
    }
    // The view is hidden now and cannot take the focus for the page.
    setFocusProxy(nullptr);
}

void ChartPage::ShowPeriod(odp::ChartPeriod period) {
    auto& model = models_[static_cast<std::size_t>(period)];
    // Each period is built when first shown and kept in its slot, so going back to it costs no
    // second build.
    if (!model) model = odp::BuildChart(days_, period, *locale_);
    View->SetModel(*model);
    // Figures left on the line would belong to a bar of the previous model, so the hint comes
    // back.
    ShowFiguresLine(QStringLiteral("Šipky vlevo a vpravo vybírají sloupec."));
}

void ChartPage::ShowFigures(int bar) {
    // The view gives the figures on separate lines; here they become one, "a\nb" turning into "a,
    // b".
    ShowFiguresLine(View->Figures(bar).replace(QLatin1Char('\n'), QStringLiteral(", ")));
}

// The line under the chart is what a screen reader says of the chart too.
void ChartPage::ShowFiguresLine(const QString& text) {
    FiguresLabel->setText(text);
    // The same text again is not announced, so a screen reader is not made to repeat it.
    if (View->accessibleDescription() == text) return;
    View->setAccessibleDescription(text);
    AnnounceDescriptionChanged(View);
}

void ChartPage::SaveImage() {
    QString path = platform_.AskImageFile(this);
    // An empty path means no file was chosen, and the save ends without a message.
    if (path.isEmpty()) return;
    // "graf" becomes "graf.png", while a name with a suffix is kept. The format is given to save()
    // explicitly, so the data is PNG whatever the suffix.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    // The picture is asked for at the viewport's present size, so it depends on how large the
    // window is at that moment.
    if (!View->Render(View->viewport()->size(), 2).save(path, "PNG")) {
        platform_.ShowMessage(this, QStringLiteral("Obrázek se nepodařilo uložit do souboru ") +
                                        path + QLatin1Char('.'));
    }
}
