// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows the pages of the settings window are built of: a field with its unit, its label,
// and the sentence under it that says what it does.
#include <QString>
#include <string_view>

#include "gui/window_layer.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

QString Utf8(std::string_view text);
// A field with a word after it ("minut").
QWidget* WithUnit(QLineEdit* field, const QString& unit, QWidget* parent);
// A form's row of a field and its unit. The label's access key takes the focus to the field
// itself: one whose buddy is the row around them would give it to nobody.
void AddFieldRow(QFormLayout* form, const QString& text, QLineEdit* field, const QString& unit,
                 QWidget* parent);
// A sentence in a form's second column, under the row before it; its lines are broken by
// the caller.
QLabel* AddHint(QFormLayout* form, const QString& text, QWidget* parent);
// The same on a row of its own, indented as a check box's caption.
QLabel* Hint(const QString& text, QWidget* parent);
