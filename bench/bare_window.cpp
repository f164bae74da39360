// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt widgets window that repaints a label and a bar every second: what any Qt
// program of this size costs, for comparison with the real one.
//   bare_window [WHAT]   WHAT: which of title,label,bar change every second (all by default;
//                        "none" leaves the one-second timer alone with nothing to do)
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

// The probe the program itself carries, so that both are timed alike.
#include "app/first_paint_probe.h"

int main(int argc, char* argv[]) {
    ReportStartupPhase("main");
    QApplication app(argc, argv);
    ReportStartupPhase("application");
    const QStringList what =
        QString::fromLocal8Bit(argc > 1 ? argv[1] : "title,label,bar").split(QLatin1Char(','));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("02:00"), &window);
    auto* bar = new QProgressBar(&window);
    bar->setRange(0, 120);
    layout->addWidget(label);
    layout->addWidget(bar);
    window.resize(390, 282);
    ReportStartupPhase("window built");
    int seconds = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++seconds;
        if (what.contains(QStringLiteral("label"))) label->setText(QString::number(seconds));
        if (what.contains(QStringLiteral("bar"))) bar->setValue(seconds % 121);
        if (what.contains(QStringLiteral("title"))) window.setWindowTitle(QString::number(seconds));
    });
    timer.start(1000);
    ReportFirstPaintWhenAsked(&window);
    window.show();
    ReportStartupPhase("shown");
    return app.exec();
}
