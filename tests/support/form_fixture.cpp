// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Prepares files on disk first and then builds the window over them. The write methods fill the
// temporary directory, and Start passes the settings path and that directory to the new window.
// The tick methods call the timer handlers directly, so no real time has to pass. They use the
// window without a check, so Start must run first.
FormFixture::FormFixture()
    : own_platform_(std::make_unique<FakePlatform>()), platform(*own_platform_) {}
FormFixture::FormFixture(DataFiles files) : FormFixture() {
    for (const auto& [name, bytes] : files) WriteData(QString::fromLatin1(name), bytes);
}
FormFixture::FormFixture(FakePlatform& platform) : platform(platform) {}
FormFixture::~FormFixture() {
    if (form) form->EndWithoutRecord();
    form.reset();
}

void FormFixture::WriteSettings(const QByteArray& extra) {
    // Whatever follows in `extra` lands in the same section unless it opens one of its own.
    QByteArray ini = "[Systemove]\r\ncesta=" + dataDir().toUtf8() + "\r\n" + extra;
    QFile file(settingsPath());
    file.open(QIODevice::WriteOnly);
    file.write(ini);
    settings_written_ = true;
}

void FormFixture::WriteData(const QString& name, const QByteArray& bytes) {
    QFile file(dataDir() + name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray FormFixture::ReadData(const QString& name) const {
    QFile file(dataDir() + name);
    // A missing file reads the same as an empty one; DataExists tells them apart.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool FormFixture::DataExists(const QString& name) const {
    return QFileInfo::exists(dataDir() + name);
}

TForm1& FormFixture::Start(bool seed_empty_files) {
    if (!settings_written_) WriteSettings();
    if (seed_empty_files) {
        for (const char* name : {"odpocnik.dat", "statistika.odn", "aktualne.txt"}) {
            // Bytes a test has already written stay as they are.
            if (!DataExists(QString::fromLatin1(name))) WriteData(QString::fromLatin1(name), {});
        }
    }
    form = std::make_unique<TForm1>(
        platform, StartupPaths{settingsPath().toStdString(), dir.path().toStdString()});
    return *form;
}

TForm1& FormFixture::StartWithSettings(const QByteArray& extra) {
    WriteSettings(extra);
    return Start();
}

void FormFixture::Ticks(int count) {
    for (int i = 0; i < count; ++i) form->Timer1Timer();
}

void FormFixture::Ticks2(int count) {
    for (int i = 0; i < count; ++i) form->Timer2Timer();
}
