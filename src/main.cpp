#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include "app/end_on_signals.h"
#include "app/session_manager.h"
#include "core/user_files.h"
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
    const EndOnSignals end_on_signals;
    AnswerSessionManager(app);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QtPlatform platform;
    // An executable with a settings file of its own (a build folder) uses it as it is; an
    // installed one gives each user a settings file and a private, seeded data directory.
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    const std::string current_dir = QDir::currentPath().toStdString();
    StartupPaths paths{odp::PrepareSettingsFile(
                           executable, odp::UserEnvironment::FromProcess(),
                           odp::SamplesDirFor(executable, ODP_SAMPLES_FROM_BINDIR), current_dir),
                       current_dir};
    TForm1 form(platform, paths);
    ReportFirstPaintWhenAsked(&form);
    form.show();
    return app.exec();
}
