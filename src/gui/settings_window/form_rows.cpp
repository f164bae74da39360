// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings_window/form_rows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Builds the form pieces that the settings pages share, so that fields, units and hints look alike
// on each page. AddFieldRow puts a label beside the row made by WithUnit, and AddHint places the
// label from Hint in the second column. The widgets belong to the parent passed in.
QString Utf8(std::string_view text) {
    // The length is passed because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QWidget* WithUnit(QLineEdit* field, const QString& unit, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Room for seven characters in the field's own font, plus 16 pixels for frame and margins.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000:00")) + 16);
    layout->addWidget(field);
    auto* label = new QLabel(unit, row);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label, 1);
    return row;
}

void AddFieldRow(QFormLayout* form, const QString& text, QLineEdit* field, const QString& unit,
                 QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    form->addRow(label, WithUnit(field, unit, parent));
}

QLabel* Hint(const QString& text, QWidget* parent) {
    auto* hint = new QLabel(text, parent);
    hint->setTextFormat(Qt::PlainText);
    // Broken by hand: a wrapped label in a page of tabs gets the height of one line.
    hint->setWordWrap(false);
    return hint;
}

QLabel* AddHint(QFormLayout* form, const QString& text, QWidget* parent) {
    QLabel* hint = Hint(text, parent);
    form->addRow(QString(), hint);
    return hint;
}
