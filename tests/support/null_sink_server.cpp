// SPDX-License-Identifier: GPL-3.0-or-later
#include "null_sink_server.h"

#include <sys/prctl.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>

// Runs pulseaudio as a child process whose runtime and home directories are a temporary one, and
// takes the appearance of its socket file as the sign that it is up. Every failure returns false
// with a reason. Stop ends the child and also serves the failed start. SinkInputs runs pactl,
// which inherits this process's environment, so PULSE_SERVER must be set before the call.
bool NullSinkServer::Start(QString* why) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        *why = QStringLiteral("pulseaudio is not installed");
        return false;
    }
    if (!dir_.isValid()) {
        *why = QStringLiteral("no temporary directory");
        return false;
    }
    socket_ = dir_.path() + QStringLiteral("/native");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    env.insert(QStringLiteral("HOME"), dir_.path());  // its state stays in here too
    process_.setProcessEnvironment(env);
    // The log goes to stderr; merging it lets the failure message below quote it through readAll.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // The server goes with this process even if it crashes.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(program,
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
                    QStringLiteral("--load=module-null-sink sink_name=odp_null"),
                    QStringLiteral("--load=module-native-protocol-unix "
                                   "auth-anonymous=1 socket=") +
                        socket_});
    if (!process_.waitForStarted(10000)) {
        *why = QStringLiteral("pulseaudio did not start: ") + process_.errorString();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // A started process may not have its socket yet, so look about every 50 ms, for up to 20
    // seconds, and stop early if the server exits.
    while (!QFileInfo::exists(socket_) && process_.state() == QProcess::Running &&
           waited.elapsed() < 20000) {
        process_.waitForFinished(50);  // returns early only if it gives up
    }
    // The loop can end by success, exit or timeout; only the file tells which.
    if (!QFileInfo::exists(socket_)) {
        *why = QStringLiteral("pulseaudio did not come up: ") +
               QString::fromLocal8Bit(process_.readAll()).right(500);
        Stop();
        return false;
    }
    return true;
}

void NullSinkServer::Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) process_.kill();
    // Waits for the end after a kill; returns at once if the process has already finished.
    process_.waitForFinished(10000);
}

int SinkInputs() {
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pactl.isEmpty()) return -1;
    QProcess process;
    process.start(pactl,
                  {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!process.waitForFinished(10000) || process.exitCode() != 0) return -1;
    int streams = 0;
    // The output ends with a newline, so "a\nb\n" splits into three pieces, the last one empty,
    // and counts as 2.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty()) ++streams;
    }
    return streams;
}
