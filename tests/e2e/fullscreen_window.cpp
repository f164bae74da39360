// SPDX-License-Identifier: GPL-3.0-or-later
// Another application's window over the whole screen, as a call or a film has it:
//   fullscreen_window state   asks the window manager for the full-screen state
//   fullscreen_window cover   sizes an undecorated window over the screen, asking nothing
//   fullscreen_window plain   an ordinary window titled "jiná aplikace", as any program has
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool cover = mode == QLatin1String("cover");
    if (mode == QLatin1String("plain")) {
        QLabel window(QStringLiteral("jiná aplikace"));
        window.setWindowTitle(QStringLiteral("jiná aplikace"));
        window.resize(400, 300);
        window.show();
        return app.exec();
    }
    QLabel window(QStringLiteral("Celá obrazovka"));
    window.setWindowTitle(QStringLiteral("Celá obrazovka"));
    window.setAlignment(Qt::AlignCenter);
    if (cover) {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.show();
    } else {
        window.showFullScreen();
    }
    return app.exec();
}
