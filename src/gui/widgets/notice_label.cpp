// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/notice_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "gui/widgets/announcements.h"

namespace {

// A notification, since a notification that shows is what readers speak of a window they
// are not focused in; a label's changes they ignore (docs/dev/screen-readers.md).
class AccessibleNotice : public QAccessibleWidget {
public:
    explicit AccessibleNotice(NoticeLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const auto* label = static_cast<const NoticeLabel*>(widget());
            return label->Said().isEmpty() ? label->text() : label->Said();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* NoticeFactory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("NoticeLabel") && object && object->isWidgetType()) {
        return new AccessibleNotice(static_cast<NoticeLabel*>(object));
    }
    return nullptr;
}

}  // namespace

// Built without a text: a text given to QLabel's constructor would make its accessible side
// there, before the class is a NoticeLabel.
NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = (QAccessible::installFactory(NoticeFactory), true);
    (void)installed;
}

void NoticeLabel::ShowNotice(const QString& text) {
    setText(text);
    Say(text);
}

void NoticeLabel::ShowUnsaid(const QString& text) {
    said_.clear();  // named by the text shown until it is said
    setText(text);
}

void NoticeLabel::Say(const QString& text) {
    said_ = text;
    AnnounceNotice(this, text);
}
