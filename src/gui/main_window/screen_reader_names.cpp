// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "gui/main_window/Unit6.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/reader_names.h"

// The names say what a control holds, not what it shows at the moment: the text itself is
// its value. Labels name the control beside them as their buddy. The status line is named
// by what it last said (NoticeLabel); the clock has a name of its own, since a label named
// by its text raises a name change every second that no reader speaks.
void TForm1::NameForScreenReaders() {
    // The title counts the seconds down; a window named by its title would have each second
    // spoken by readers that present the active window's new names (Orca 48 with Qt 6.8).
    setAccessibleName(QStringLiteral("Odpočník:o)"));
    NameForReader(menuBar(), QStringLiteral("Nabídka"));
    // The pages' frame takes the focus when no page does.
    NameForReader(PageControl1, QStringLiteral("Stránky"));
    NameForReader(LHodiny, QStringLiteral("Zbývající čas"));
    NameForReader(ProgressBar1, QStringLiteral("Průběh přestávky"));
    NameForReader(ProgressBar2, QStringLiteral("Hodiny dnes"));
    LHodin->setBuddy(ProgressBar2);
    NameForReader(MPrestavka, QStringLiteral("Přestávka"));
    NameForReader(MUpominka, QStringLiteral("Připomínka"));
    NameForReader(MTip, QStringLiteral("Tip"));
    NameForReader(Button1, QStringLiteral("Povolené ukončení programu"),
                  QStringLiteral("Zapíše činnost, uloží poznámky a ukončí program; "
                                 "dostupné až po konci přestávky (také klávesou Esc)."));
    NameForReader(TabSheet1, QStringLiteral("Informace"));
    NameForReader(TabSheet2, QStringLiteral("Poznámky"));
    NameForReader(TabSheet3, QStringLiteral("Záznam"));
    NameForReader(MAktualne, QStringLiteral("Poznámky"));
    NameForReader(ComboPozn, QStringLiteral("Sekce"));
    if (LPoznPopis) LPoznPopis->setBuddy(ComboPozn);
    NameForReader(MNaposledy1, QStringLiteral("Poslední spuštění"));
    NameForReader(ComboBox1, QStringLiteral("Činnost"));
    NameForReader(MCitat, QStringLiteral("Citát"));
}
