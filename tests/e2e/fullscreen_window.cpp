// SPDX-License-Identifier: GPL-3.0-or-later
// Another application's window over the whole screen, as a call or a film has it:
//   fullscreen_window state   asks the window manager for the full-screen state
//   fullscreen_window cover   sizes an undecorated window over the screen, asking nothing
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool cover = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("cover");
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
