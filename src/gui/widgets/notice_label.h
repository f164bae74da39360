// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label whose new texts a screen reader speaks as they come, wherever the focus is: the
// status line. To a reader it is a notification named by what it last said; its accessible
// side is its own (notice_label.cpp).
#include <QLabel>
#include <QString>

#include "gui/window_layer.h"

class NoticeLabel : public QLabel {
    Q_OBJECT
public:
    explicit NoticeLabel(QWidget* parent = nullptr);

    // Shows `text` and has it spoken.
    void ShowNotice(const QString& text);
    // Shows `text` to be spoken later (SayAgain): readers speak a notice in whatever window
    // is active, and this one is not.
    void ShowUnsaid(const QString& text);
    // Has `text` spoken without showing it (an answer to a question, such as the time left).
    void Say(const QString& text);
    void SayAgain() { Say(text()); }
    // What a reader hears as the line's name: the text it last said.
    const QString& Said() const { return said_; }

private:
    QString said_;
};
