#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include "core/settings.h"
#include "gui/Unit6.h"
#include "gui/first_paint_probe.h"
#include "platform/qt_platform.h"

int main(int argc, char* argv[]) {
    // The break relies on stacking and activation requests that Wayland compositors
    // refuse, so run on XWayland unless the user chose a Qt platform himself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QtPlatform platform;
    StartupPaths paths{
        odp::SettingsPathFor(QCoreApplication::applicationFilePath().toStdString()),
        QDir::currentPath().toStdString()};
    TForm1 form(platform, paths);
    ReportFirstPaintWhenAsked(&form);
    form.show();
    return app.exec();
}
