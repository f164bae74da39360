// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window over a temporary data directory and the fake platform.
#include <QByteArray>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

#include "fake_platform.h"
#include "gui/main_window/Unit6.h"

class FormFixture {
public:
    // Data files by name, written as they are.
    using DataFiles = std::initializer_list<std::pair<const char*, QByteArray>>;

    FormFixture();  // with a fake platform of its own
    // With `files` in the data directory before anything else happens.
    explicit FormFixture(DataFiles files);
    // With a platform the caller keeps, which must outlive the fixture.
    explicit FormFixture(FakePlatform& platform);
    ~FormFixture();

    QString dataDir() const { return dir.path() + QStringLiteral("/"); }
    QString settingsPath() const { return dir.path() + QStringLiteral("/odpocnik.INI"); }

    // The settings file: "cesta" names the data directory, `extra` follows as it is
    // (windows-1250 is the caller's business).
    void WriteSettings(const QByteArray& extra = {});
    void WriteData(const QString& name, const QByteArray& bytes);
    QByteArray ReadData(const QString& name) const;
    bool DataExists(const QString& name) const;

    // Creates the window (running its start-up sequence). Unless the data files were
    // written before, the last-run file, the log and the notes file are created empty so
    // that no creation message shows.
    TForm1& Start(bool seed_empty_files = true);
    // The same, after the settings file with `extra`.
    TForm1& StartWithSettings(const QByteArray& extra);
    void Ticks(int count);   // break countdown ticks
    void Ticks2(int count);  // reactivation countdown ticks

private:
    std::unique_ptr<FakePlatform> own_platform_;  // first: `platform` may refer to it

public:
    QTemporaryDir dir;
    FakePlatform& platform;
    std::unique_ptr<TForm1> form;

private:
    bool settings_written_ = false;
};
