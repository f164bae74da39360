// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/memo.h"

#include <QTextOption>

// A text editor that takes plain text only; centring is set as the document's default option, so
// it holds for later texts as well.
Memo::Memo(QWidget* parent, bool centred) : QTextEdit(parent) {
    setAcceptRichText(false);
    if (centred) {
        QTextOption option = document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        document()->setDefaultTextOption(option);
    }
}

// Replaces the whole document and clears its undo history.
void Memo::SetText(const QString& text) { setPlainText(text); }

void Memo::SetFlat(const QColor& background) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    setPalette(p);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
