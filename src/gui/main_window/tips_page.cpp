// SPDX-License-Identifier: GPL-3.0-or-later
// The tip and the quotation drawn at random from their files.
#include <QTabWidget>

#include "core/files/data_files.h"
#include "core/files/file_io.h"
#include "core/files/random_line.h"
#include "gui/main_window/Unit6.h"
#include "gui/widgets/memo.h"
#include "gui/widgets/progress_bar_ex.h"
#include "gui/widgets/text_convert.h"
#include "platform/platform.h"

// Every draw re-seeds the process's one generator from the fast clock.
QString TForm1::PickLine(const char* name) {
    return FromCp1250(
        odp::PickRandomLine(state.DataDir + name, random, platform_.HighResolutionCounter()));
}

// Only a FileError is answered with the fallback text; other exceptions go on to the caller.
QString TForm1::PickOrFallback(const char* name, const QString& fallback) {
    try {
        return PickLine(name);
    } catch (const odp::FileError&) {
        return fallback;
    }
}

void TForm1::ShowTipAndQuoteAtStart() {
    MTip->SetText(PickOrFallback(odp::kTipFileName,
                                 QStringLiteral("Tip není dostupný. Soubor tip.odn nenalezen.")));
    // Kept in deferred_ rather than put into MCitat, which FillDeferredPages fills from it once
    // that page is wanted.
    deferred_.quote =
        PickOrFallback(odp::kQuoteFileName,
                       QStringLiteral("Citáty nejsou dostupné. Soubor citaty.odn nenalezen."));
}

void TForm1::DalsiTip() {
    // The old tip goes before the draw, so it does not stay on show when PickLine throws; the
    // throw also skips the change of page.
    MTip->Clear();
    Guarded([this] {
        MTip->SetText(PickLine(odp::kTipFileName));
        PageControl1->setCurrentWidget(TabSheet1);
    });
}

void TForm1::DalsiCitat() {
    // Must come first: MCitat is on one of the deferred pages and is used on the next line.
    BuildDeferredPages();
    MCitat->Clear();
    Guarded([this] {
        MCitat->SetText(PickLine(odp::kQuoteFileName));
        PageControl1->setCurrentWidget(TabSheet3);
    });
}
