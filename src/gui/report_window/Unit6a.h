// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report window: history, statistics, help and the chart. It reads the log once, when
// it is created, and builds every page from that reading; the log does not change while
// the program runs.
#include <QWidget>
#include <string>

#include "gui/window_layer.h"

class ChartPage;
class Platform;
class QPlainTextEdit;
class ReportView;
class QTabWidget;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window: the report window stays with it and goes with it.
    TForm3(Platform& platform, std::string data_dir, QWidget* owner);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabHistorie = nullptr;    // "Historie"
    QWidget* TabNapoveda = nullptr;    // "Nápověda"
    QWidget* TabStatistika = nullptr;  // "Statistika"
    QWidget* TabGraf = nullptr;        // "Graf"
    // The history and the statistics run to hundreds of thousands of lines; the help is a
    // short text whose long lines wrap.
    ReportView* MHistorie = nullptr;
    QPlainTextEdit* MNapoveda = nullptr;
    ReportView* MStatistika = nullptr;
    ChartPage* GGraf = nullptr;

public slots:
    void FormCreate();

private:
    void BuildControls();

    Platform& platform_;
    std::string data_dir_;
};
