// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/progress_bar_ex.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

#include "gui/widgets/announcements.h"
#include "gui/widgets/colours.h"

namespace {

// A bar offers its number: readers pace the updates of a progress bar themselves (Orca by
// its own interval, docs/dev/screen-readers.md), and without a number Qt's bridge passes no
// change on at all. Its value text, where there is one, is what a reader hears as its value
// and its description too, since not every bridge passes a value text on.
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
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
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

// Idempotent; every bar calls it.
void InstallAccessibleBars() {
    static const bool installed = (QAccessible::installFactory(BarFactory), true);
    (void)installed;
}

}  // namespace

ProgressBarEx::ProgressBarEx(Qt::Orientation orientation, QWidget* parent) : QProgressBar(parent) {
    setOrientation(orientation);
    setTextVisible(false);
    InstallAccessibleBars();
    SetBarColour(bar_colour_);
    ShowValues(0, 0);
}

// QProgressBar paints and flushes the window at once whenever its bar grows: a handler
// shows the bar last, so that the growth shares one repaint with the handler's other changes.
void ProgressBarEx::ShowValues(int32_t position, int32_t max) {
    const int shown_max = max > 0 ? max : 1;
    const int shown = max > 0 ? std::clamp(position, 0, max) : 0;
    if (maximum() != shown_max || minimum() != 0) setRange(0, shown_max);
    if (value() != shown) setValue(shown);
}

void ProgressBarEx::SetValueText(const QString& text) {
    if (text == value_text_) return;
    value_text_ = text;
    AnnounceValueText(this, text);
    if (accessibleDescription().isEmpty() && toolTip().isEmpty()) AnnounceDescriptionChanged(this);
}

void ProgressBarEx::SetBarColour(odp::Rgb colour) {
    bar_colour_ = colour;
    // The Fusion style draws the bar in the highlight colour; a style sheet would do the
    // same at several times the painting cost every second.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, ToQColor(colour));
    setPalette(p);
}
