// SPDX-License-Identifier: GPL-3.0-or-later
// Another application's window that someone is typing into, titled "psaní":
//   typing_window FILE
// At every change its whole text is written to FILE in UTF-8, replaced at once, so a test
// reading it sees what has arrived and never half of it.
#include <QApplication>
#include <QPlainTextEdit>
#include <QSaveFile>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QPlainTextEdit window;
    window.setWindowTitle(QStringLiteral("psaní"));
    window.resize(500, 300);
    QObject::connect(&window, &QPlainTextEdit::textChanged, &window, [&] {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(window.toPlainText().toUtf8());
        file.commit();
    });
    window.show();
    return app.exec();
}
