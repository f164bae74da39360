/*
 * Finds the sound plugin on disk, resolves its entry function by name and hands on the module it
 * returns, or null after a warning when the library or the function is missing.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QtGlobal>

#include "platform/sound_module.h"

#ifndef ODP_SOUND_MODULE_FROM_BINDIR
#define ODP_SOUND_MODULE_FROM_BINDIR "../lib/odpocnik"
#endif

SoundModule* LoadSoundModuleFrom(const QString& file) {
    QLibrary library(file);
    // Never unloaded: the sound system keeps threads of its own until the process ends.
    const auto entry = reinterpret_cast<SoundModule* (*)()>(library.resolve(kSoundModuleEntry));
    if (!entry) {
        qWarning("odpocnik: no sound: %s", qPrintable(library.errorString()));
        return nullptr;
    }
    return entry();
}

SoundModule* SoundModuleNextToProgram() {
    // Initialised once, even with several threads calling; a null result is kept too, so a failed
    // load is not tried again.
    static SoundModule* const module = [] {
        const QString bin = QCoreApplication::applicationDirPath();
        const QString name = QStringLiteral("/odpocnik_sound.so");
        const QString beside = bin + name;
        const QString installed = bin + QLatin1String("/" ODP_SOUND_MODULE_FROM_BINDIR) + name;
        return LoadSoundModuleFrom(QFileInfo::exists(beside) ? beside : installed);
    }();
    return module;
}
