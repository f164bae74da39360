// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/announcements.h"

#include <QAccessible>
#include <utility>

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
