// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notes editor. The notes file is windows-1250, so a character it cannot hold is turned
// into '?' the moment it is typed, composed or pasted: what the editor shows is what will
// be saved, and one undo takes the insertion back whole.
#include <QPlainTextEdit>
#include <QString>

#include "gui/window_layer.h"

class NotesEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

    // `text` with '?' for every character windows-1250 cannot hold; line breaks are kept.
    static QString Representable(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
