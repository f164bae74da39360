// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#ifndef ODP_REAL_PLATFORM
#error "sound_helper.h belongs to the real platform and the tests of the real sound"
#endif
// The sound helper process seen from the window's thread: messages go out without waiting,
// answers come back as signals from the event loop. The helper is started by the first
// message, so a start that plays nothing maps no media library, and started again after it
// was lost. It never outlives the program.
#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

#include "core/sound/sound_protocol.h"

class SoundHelper : public QObject {
    Q_OBJECT
public:
    explicit SoundHelper(QString program, QObject* parent = nullptr);
    // Kills the helper: whatever it is doing, the program does not wait for it.
    ~SoundHelper() override;

    // False when the helper cannot be started.
    bool Send(const odp::sound::Message& message);
    // For a helper that stopped answering; lost() follows.
    void Kill();
    // The helper's process id, 0 when none runs.
    qint64 pid() const { return process_.processId(); }

signals:
    void received(const odp::sound::Message& message);
    // The helper ended, crashed or could not start: what it held is gone.
    void lost();

private:
    bool Start();
    void ReadAnswers();
    void Ended();

    QString program_;
    QProcess process_;
    QByteArray pending_;
    bool running_ = false;
};

// The helper beside the executable (a build folder) or in the program's library folder (an
// installation).
QString SoundHelperNextToProgram();
