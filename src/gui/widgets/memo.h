// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A memo: plain text only, never rich text, optionally centred.
#include <QColor>
#include <QString>
#include <QTextEdit>

#include "gui/window_layer.h"

class Memo : public QTextEdit {
    Q_OBJECT
public:
    Memo(QWidget* parent, bool centred);
    void SetText(const QString& text);
    QString Text() const { return toPlainText(); }
    void Clear() { SetText(QString()); }
    void SetFlat(const QColor& background);  // page-coloured, read-only, without a border
};
