// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PulseAudio server whose only sink is a null sink: sound tests play into it
// silently, and nothing reaches a real server or a real sound card.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class NullSinkServer {
public:
    ~NullSinkServer() { Stop(); }

    // False, with the reason, where no server can be started here.
    bool Start(QString* why);
    void Stop();
    // The value for PULSE_SERVER.
    QString address() const { return QStringLiteral("unix:") + socket_; }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
};

// Streams playing into the server named by PULSE_SERVER; -1 where pactl cannot tell.
int SinkInputs();
