// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application a benchmark measures in: offscreen unless the caller names a platform, and
// in the Czech locale the program is used in.
#include <QApplication>
#include <QLocale>

class BenchApplication : public QApplication {
public:
    BenchApplication(int& argc, char** argv) : QApplication(OffscreenByDefault(argc), argv) {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }

private:
    // Runs before the application reads the platform's name.
    static int& OffscreenByDefault(int& argc) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};
