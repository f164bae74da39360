// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every GUI test class starts from: the process-wide set-up before its first test.
#include <QObject>
#include <QTest>
#include <initializer_list>
#include <utility>

// Fusion style and a Czech locale, as the tests expect them.
void InitGuiTests();

class GuiTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitGuiTests(); }
};

// A data table of one column: each row's name and its value.
template <class T>
void AddRows(const char* column, std::initializer_list<std::pair<const char*, T>> rows) {
    QTest::addColumn<T>(column);
    for (const auto& [name, value] : rows) QTest::newRow(name) << value;
}
