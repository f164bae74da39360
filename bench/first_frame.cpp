// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's first frame on a fixed clock, saved as a PNG, and the font every
// control renders with: two builds' files compare pixel for pixel and line for line.
//   first_frame OUT.png OUT_FONTS.txt DATA_DIR
// DATA_DIR holds the tips, quotes and reminders the window shows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QStyleFactory>
#include <QTextLayout>
#include <QTextStream>
#include <QWidget>

#include "form_fixture.h"
#include "gui/main_window/Unit6.h"

namespace {

// The families that really draw a Czech text in `font`, which may differ from QFontInfo's
// answer when the first families asked for are not installed.
QString DrawnFamilies(const QFont& font) {
    QTextLayout layout(QStringLiteral("Příliš žluťoučký kůň 02:00"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        families << raw.familyName() + QLatin1Char('/') + raw.styleName() + QLatin1Char('/') +
                        QString::number(raw.pixelSize());
    }
    return families.join(QLatin1Char(','));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) return 2;
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    FakePlatform platform;
    platform.quiet = true;
    FormFixture files(platform);
    files.WriteSettings("[Limity]\r\nprestavka=120\r\n");
    const QDir data(QString::fromLocal8Bit(argv[3]));
    for (const QString& name : data.entryList(QDir::Files)) {
        QFile source(data.filePath(name));
        if (source.open(QIODevice::ReadOnly)) files.WriteData(name, source.readAll());
    }
    TForm1& form = files.Start();
    form.show();
    QApplication::processEvents();
    form.grab().save(QString::fromLocal8Bit(argv[1]));
    // The pages not in view are built when first needed: built now, their controls are
    // listed too.
    form.BuildDeferredPages();
    QFile fonts(QString::fromLocal8Bit(argv[2]));
    if (!fonts.open(QIODevice::WriteOnly)) return 1;
    QTextStream out(&fonts);
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        const QFontInfo info(widget->font());
        out << widget->metaObject()->className() << ' ' << widget->objectName() << ": "
            << info.family() << ' ' << info.pixelSize() << "px" << (info.bold() ? " bold" : "")
            << (info.italic() ? " italic" : "") << " drawn " << DrawnFamilies(widget->font())
            << '\n';
    }
    form.EndWithoutRecord();
    return 0;
}
