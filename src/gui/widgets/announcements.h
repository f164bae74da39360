// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The events that tell a screen reader a text changed while the window is open.
#include "gui/window_layer.h"

class QAccessibleEvent;
class QObject;
class QString;

// The reader hears the new text of a status line or the new description of a control.
void AnnounceNameChanged(QObject* object);
void AnnounceDescriptionChanged(QObject* object);
// A value given as text, where the number behind it is not what a listener wants to hear.
void AnnounceValueText(QObject* object, const QString& text);

// Every announcement above passes here before Qt sends it on. Qt sends nothing while no
// bridge to a reader is active (so never offscreen); an observer hears the window anyway.
// Returns the observer it replaces.
using AnnouncementObserver = void (*)(QAccessibleEvent* event);
AnnouncementObserver SetAnnouncementObserver(AnnouncementObserver observer);
