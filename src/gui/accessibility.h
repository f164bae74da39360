// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told: the names and descriptions of the controls of both windows
// (given in accessibility.cpp, one place for all of them) and the events that say a text
// changed while the window is open.
class ChartPage;
class QObject;
class QString;
class QWidget;
class TForm3;

class QAccessibleEvent;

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

// The progress bars' own accessible side: their value text, and the number only where no
// text stands for it. Idempotent; every ProgressBarEx calls it.
void InstallAccessibleBars();

void NameReportWindow(TForm3& window);
void NameChartPage(ChartPage& page);
