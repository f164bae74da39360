// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <utility>

#include "gui/Unit6.h"
#include "gui/Unit6a.h"
#include "gui/chart_page.h"
#include "gui/chart_view.h"
#include "gui/report_view.h"
#include "gui/widgets.h"

namespace {

AnnouncementObserver g_observer = nullptr;

void Send(QAccessibleEvent& event) {
    if (g_observer) g_observer(&event);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

AnnouncementObserver SetAnnouncementObserver(AnnouncementObserver observer) {
    return std::exchange(g_observer, observer);
}

void AnnounceNameChanged(QObject* object) {
    QAccessibleEvent event(object, QAccessible::NameChanged);
    Send(event);
}

void AnnounceDescriptionChanged(QObject* object) {
    QAccessibleEvent event(object, QAccessible::DescriptionChanged);
    Send(event);
}

void AnnounceValueText(QObject* object, const QString& text) {
    QAccessibleValueChangeEvent event(object, text);
    Send(event);
}

namespace {

// A bar with a value text offers no number: the number changes every second and a reader
// would speak each change. The text is its description too, since not every bridge passes
// a value text on.
class AccessibleBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleBar(ProgressBarEx* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Value:
                return Bar()->ValueText().isEmpty() ? QString::number(Bar()->value())
                                                    : Bar()->ValueText();
            case QAccessible::Description: {
                const QString own = QAccessibleWidget::text(t);  // description or tooltip
                return own.isEmpty() ? Bar()->ValueText() : own;
            }
            default:
                return QAccessibleWidget::text(t);
        }
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            return Bar()->ValueText().isEmpty() ? static_cast<QAccessibleValueInterface*>(this)
                                                : nullptr;
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return Bar()->value(); }
    void setCurrentValue(const QVariant&) override {}  // the program alone moves a bar
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    ProgressBarEx* Bar() const { return static_cast<ProgressBarEx*>(widget()); }
};

QAccessibleInterface* BarFactory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("ProgressBarEx") && object && object->isWidgetType()) {
        return new AccessibleBar(static_cast<ProgressBarEx*>(object));
    }
    return nullptr;
}

void Name(QWidget* widget, const QString& name, const QString& description = QString()) {
    if (!widget) return;  // a page not built yet
    widget->setAccessibleName(name);
    if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

// Some bridges hear a combo box by its text and the label that names it; its edit field is
// an object of its own and needs the name too.
void Name(QComboBox* combo, const QString& name) {
    if (!combo) return;
    Name(static_cast<QWidget*>(combo), name);
    if (combo->lineEdit()) Name(combo->lineEdit(), name);
}

}  // namespace

void InstallAccessibleBars() {
    static const bool installed = (QAccessible::installFactory(BarFactory), true);
    (void)installed;
}

// The names say what a control holds, not what it shows at the moment: the text itself is
// its value. Labels name the control beside them as their buddy; a label of its own (the
// clock, the status line) is named by its text, so that a changed text is heard.
void TForm1::NameForScreenReaders() {
    Name(ProgressBar1, QStringLiteral("Průběh přestávky"));
    Name(ProgressBar2, QStringLiteral("Hodiny dnes"));
    LHodin->setBuddy(ProgressBar2);
    Name(MPrestavka, QStringLiteral("Přestávka"));
    Name(MUpominka, QStringLiteral("Připomínka"));
    Name(MTip, QStringLiteral("Tip"));
    Name(Button1, QStringLiteral("Povolené ukončení programu"),
         QStringLiteral("Zapíše činnost, uloží poznámky a ukončí program; "
                        "dostupné až po konci přestávky (také klávesou Esc)."));
    Name(TabSheet1, QStringLiteral("Informace"));
    Name(TabSheet2, QStringLiteral("Poznámky"));
    Name(TabSheet3, QStringLiteral("Záznam"));
    Name(MAktualne, QStringLiteral("Poznámky"));
    Name(ComboPozn, QStringLiteral("Sekce"));
    if (LPoznPopis) LPoznPopis->setBuddy(ComboPozn);
    Name(MNaposledy1, QStringLiteral("Poslední spuštění"));
    Name(ComboBox1, QStringLiteral("Činnost"));
    Name(MCitat, QStringLiteral("Citát"));
}

void NameReportWindow(TForm3& window) {
    Name(window.TabHistorie, QStringLiteral("Historie"));
    Name(window.TabNapoveda, QStringLiteral("Nápověda"));
    Name(window.TabStatistika, QStringLiteral("Statistika"));
    Name(window.TabGraf, QStringLiteral("Graf"));
    Name(window.MHistorie, QStringLiteral("Historie"));
    Name(window.MNapoveda, QStringLiteral("Nápověda"));
    Name(window.MStatistika, QStringLiteral("Statistika"));
}

void NameChartPage(ChartPage& page) {
    Name(page.View, QStringLiteral("Graf hodin běhu"));
    // The period buttons are named by their captions; the description says what they show.
    page.Days->setAccessibleDescription(QStringLiteral("Hodiny běhu po dnech"));
    page.Weeks->setAccessibleDescription(QStringLiteral("Hodiny běhu po týdnech"));
    page.Months->setAccessibleDescription(QStringLiteral("Hodiny běhu po měsících"));
    page.SaveButton->setAccessibleDescription(QStringLiteral("Uloží graf jako obrázek PNG"));
}
