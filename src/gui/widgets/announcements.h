// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The events that tell a screen reader a text changed while the window is open.
#include "gui/window_layer.h"

class QAccessibleEvent;
class QObject;
class QString;

// The reader hears the new description of a control.
void AnnounceDescriptionChanged(QObject* object);
// A value given as text, where the number behind it is not what a listener wants to hear.
void AnnounceValueText(QObject* object, const QString& text);
// A notice the reader speaks as it comes, wherever the focus is (a NoticeLabel says it).
// Qt 6.8 and later pass it on as an announcement; before that the object, which must be
// a notification whose name is `text`, shows itself again, and a notification that shows
// is what readers speak (docs/dev/screen-readers.md).
void AnnounceNotice(QObject* object, const QString& text);

// Every announcement above passes here before Qt sends it on. Qt sends nothing while no
// bridge to a reader is active (so never offscreen); an observer hears the window anyway.
// Returns the observer it replaces.
using AnnouncementObserver = void (*)(QAccessibleEvent* event);
AnnouncementObserver SetAnnouncementObserver(AnnouncementObserver observer);
