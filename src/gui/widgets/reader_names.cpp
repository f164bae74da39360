// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/reader_names.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

void NameForReader(QWidget* widget, const QString& name, const QString& description) {
    if (!widget) return;  // a page not built yet
    widget->setAccessibleName(name);
    if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

void NameForReader(QComboBox* combo, const QString& name) {
    if (!combo) return;
    NameForReader(static_cast<QWidget*>(combo), name);
    if (combo->lineEdit()) NameForReader(combo->lineEdit(), name);
    NameForReader(combo->view(), name);  // the open list, where the focus goes
}
