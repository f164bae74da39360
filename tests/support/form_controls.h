// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's controls, menu and timers, found by the names the window gives them.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "gui/main_window/Unit6.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/media_player_buttons.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/run_timer.h"

// The one child of `window` named `name`, or the test run ends: a name that the window no
// longer gives, or gives twice, is a fault of the test's own.
template <class T>
T* Child(const QObject& window, const char* name) {
    // The search goes through all descendants, not just direct children, and accepts subclasses of
    // T too. The name has to match whole and in case; an object with the right name but another
    // class is not counted.
    const QList<T*> found = window.findChildren<T*>(QLatin1String(name));
    // The check comes before front(), which needs a non-empty list. qFatal does not return, so
    // callers never get null and can use the pointer unchecked. The cast fits %lld whatever
    // integer type size() has.
    if (found.size() != 1)
        qFatal("%lld children of the window named %s", static_cast<long long>(found.size()), name);
    // The window's object tree still owns the result, so it must not be deleted or kept beyond the
    // window.
    return found.front();
}

// A control of the notes or record page. Those pages are built when first needed; the test
// needs them as the window's own handlers do, so it has them built first.
template <class T>
T* DeferredChild(const TForm1& form, const char* name) {
    // Runs on each lookup and ahead of Child, which would end the run if the control did not exist
    // yet. The cast lets tests pass a const reference; it is sound as long as the form itself was
    // not created const.
    const_cast<TForm1&>(form).BuildDeferredPages();
    return Child<T>(form, name);
}

inline QWidget* Panel1(const TForm1& form) { return Child<QWidget>(form, "Panel1"); }
inline QTabWidget* PageControl1(const TForm1& form) {
    return Child<QTabWidget>(form, "PageControl1");
}
// The sheets are looked up with plain Child, so asking for one does not build the deferred pages.
// A test can hold a sheet and still see the window before they are built.
inline QWidget* TabSheet1(const TForm1& form) { return Child<QWidget>(form, "TabSheet1"); }
inline QWidget* TabSheet2(const TForm1& form) { return Child<QWidget>(form, "TabSheet2"); }
inline QWidget* TabSheet3(const TForm1& form) { return Child<QWidget>(form, "TabSheet3"); }
inline QLabel* LDatum(const TForm1& form) { return Child<QLabel>(form, "LDatum"); }
inline QLabel* LStart(const TForm1& form) { return Child<QLabel>(form, "LStart"); }
inline Memo* MPrestavka(const TForm1& form) { return Child<Memo>(form, "MPrestavka"); }
inline QLabel* LHodiny(const TForm1& form) { return Child<QLabel>(form, "LHodiny"); }
inline Memo* MUpominka(const TForm1& form) { return Child<Memo>(form, "MUpominka"); }
inline Memo* MTip(const TForm1& form) { return Child<Memo>(form, "MTip"); }
// From here to MCitat most lookups have a side effect: the first one builds the deferred pages. A
// test about the window before that has to make its checks ahead of any such call.
inline QLabel* LPoznPopis(const TForm1& form) { return DeferredChild<QLabel>(form, "LPoznPopis"); }
inline QComboBox* ComboPozn(const TForm1& form) {
    return DeferredChild<QComboBox>(form, "ComboPozn");
}
inline QPlainTextEdit* MAktualne(const TForm1& form) {
    return DeferredChild<QPlainTextEdit>(form, "MAktualne");
}
inline QLabel* LCinnost2(const TForm1& form) { return DeferredChild<QLabel>(form, "LCinnost2"); }
inline Memo* MNaposledy1(const TForm1& form) { return DeferredChild<Memo>(form, "MNaposledy1"); }
inline QLabel* LCinnost(const TForm1& form) { return DeferredChild<QLabel>(form, "LCinnost"); }
inline QComboBox* ComboBox1(const TForm1& form) {
    return DeferredChild<QComboBox>(form, "ComboBox1");
}
inline Memo* MCitat(const TForm1& form) { return DeferredChild<Memo>(form, "MCitat"); }
// Back to plain Child: this lookup builds nothing, so the control has to exist already when the
// test asks.
inline QLabel* LStatus(const TForm1& form) { return Child<QLabel>(form, "LStatus"); }
inline MediaPlayerButtons* MediaPlayer1(const TForm1& form) {
    return Child<MediaPlayerButtons>(form, "MediaPlayer1");
}
inline QPushButton* Button1(const TForm1& form) { return Child<QPushButton>(form, "Button1"); }
inline ProgressBarEx* ProgressBar1(const TForm1& form) {
    return Child<ProgressBarEx>(form, "ProgressBar1");
}
// Not the same control as LHodiny above. As names are compared whole, the shorter one does not
// find the longer.
inline QLabel* LHodin(const TForm1& form) { return Child<QLabel>(form, "LHodin"); }
inline ProgressBarEx* ProgressBar2(const TForm1& form) {
    return Child<ProgressBarEx>(form, "ProgressBar2");
}
// Timers are no widgets, but findChildren covers any QObject below the window, so the same lookup
// serves them.
inline RunTimer* Timer1(const TForm1& form) { return Child<RunTimer>(form, "Timer1"); }
inline RunTimer* Timer2(const TForm1& form) { return Child<RunTimer>(form, "Timer2"); }
// The grace that tells a blink of inactivity from leaving.
inline QTimer* LeavingGrace(const TForm1& form) { return Child<QTimer>(form, "leavingGrace"); }
inline QMenu* Kuk1(const TForm1& form) { return Child<QMenu>(form, "Kuk1"); }
// An action is found whether its parent is the window or a menu inside it, because the search
// descends the whole tree.
inline QAction* Uloitpoznmky1(const TForm1& form) { return Child<QAction>(form, "Uloitpoznmky1"); }
inline QAction* ZavtprogramEsc1(const TForm1& form) {
    return Child<QAction>(form, "ZavtprogramEsc1");
}
inline QAction* N1(const TForm1& form) { return Child<QAction>(form, "N1"); }
inline QAction* KonecAltF41(const TForm1& form) { return Child<QAction>(form, "KonecAltF41"); }
inline QMenu* Dal1(const TForm1& form) { return Child<QMenu>(form, "Dal1"); }
inline QAction* Citt1(const TForm1& form) { return Child<QAction>(form, "Citt1"); }
inline QAction* ip1(const TForm1& form) { return Child<QAction>(form, "ip1"); }
inline QAction* Playsound1(const TForm1& form) { return Child<QAction>(form, "Playsound1"); }
inline QAction* Nastaveni1(const TForm1& form) { return Child<QAction>(form, "Nastaveni1"); }
// Asked for as a QMenu, while Statistika2 below is a QAction. Neither class derives from the
// other, so swapping the types would find nothing and end the run.
inline QMenu* Statistika1(const TForm1& form) { return Child<QMenu>(form, "Statistika1"); }
inline QAction* Historie(const TForm1& form) { return Child<QAction>(form, "Historie"); }
inline QAction* Nepovolene(const TForm1& form) { return Child<QAction>(form, "Nepovolene"); }
inline QAction* Statistika2(const TForm1& form) { return Child<QAction>(form, "Statistika2"); }
inline QAction* Graf1(const TForm1& form) { return Child<QAction>(form, "Graf1"); }
inline QMenu* N8pov2da1(const TForm1& form) { return Child<QMenu>(form, "N8pov2da1"); }
inline QAction* Help1(const TForm1& form) { return Child<QAction>(form, "Help1"); }
inline QAction* Oprogramu1(const TForm1& form) { return Child<QAction>(form, "Oprogramu1"); }
