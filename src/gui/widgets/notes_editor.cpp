// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/notes_editor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "core/files/cp1250.h"

namespace {

// Filters what enters the notes by typing, input method or paste through Representable, then
// leaves the insertion to QPlainTextEdit. Text that needs no change goes on in its original event;
// otherwise a copy with the replaced text is sent.
bool IsLineBreak(char32_t c) {
    return c == '\n' || c == '\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

}  // namespace

// Walks the text by code points, so a surrogate pair outside windows-1250 becomes one '?', not
// two: "a", an emoji, "b" gives "a?b".
QString NotesEditor::Representable(const QString& text) {
    QString out;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (!IsLineBreak(c) && !odp::UnicodeToCp1250(c)) {
            // Copying starts at the first replacement, with all that came before it; until then
            // nothing is built.
            if (!changed) out = text.left(i);
            changed = true;
            out += u'?';
        } else if (changed) {
            out += text.mid(i, length);
        }
        i += length - 1;
    }
    return changed ? out : text;
}

void NotesEditor::keyPressEvent(QKeyEvent* event) {
    const QString text = Representable(event->text());
    if (text == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Everything but the text is carried over, so shortcuts and repeats work as with the original
    // key.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), text,
                       event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&replaced);
    // The base class marked the copy; Qt looks at the original to decide whether the key goes on
    // to the parent.
    event->setAccepted(replaced.isAccepted());
}

void NotesEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = Representable(event->commitString());
    if (commit == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The text still being composed passes unfiltered; only the committed part is replaced, over
    // the same range.
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

// Paste, drop and the middle-button selection all arrive here.
void NotesEditor::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Only the text is copied into the new data, so other formats of the source are left behind.
    QMimeData text;
    text.setText(Representable(source->text()));
    QPlainTextEdit::insertFromMimeData(&text);
}
