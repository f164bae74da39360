// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/announcements.h"

#include <QAccessible>
#include <QString>
#include <utility>

namespace {

// Builds accessibility events for changed descriptions, value texts and notices and passes them
// all through Send, which shows each to the optional observer before Qt. The observer is one
// global pointer, null when nobody listens.
AnnouncementObserver g_observer = nullptr;

void Send(QAccessibleEvent& event) {
    // The event lives on the caller's stack, so an observer must not keep the pointer.
    if (g_observer) g_observer(&event);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

AnnouncementObserver SetAnnouncementObserver(AnnouncementObserver observer) {
    return std::exchange(g_observer, observer);
}

void AnnounceDescriptionChanged(QObject* object) {
    QAccessibleEvent event(object, QAccessible::DescriptionChanged);
    Send(event);
}

void AnnounceValueText(QObject* object, const QString& text) {
    QAccessibleValueChangeEvent event(object, text);
    Send(event);
}

void AnnounceNotice(QObject* object, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(object, text);
    Send(event);
#else
    // Only the showing: the object never hides, so nothing on the screen moves.
    (void)text;
    QAccessibleEvent event(object, QAccessible::ObjectShow);
    Send(event);
#endif
}
