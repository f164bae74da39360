// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/sound_helper_process.h"

#include <sys/prctl.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>

#ifndef ODP_SOUND_HELPER_FROM_BINDIR
#define ODP_SOUND_HELPER_FROM_BINDIR "../lib/odpocnik"
#endif

namespace {
// Far longer than any line the helper writes: a helper that babbles is cut off.
constexpr qsizetype kLongestAnswer = 4096;
}  // namespace

SoundHelper::SoundHelper(QString program, QObject* parent)
    : QObject(parent), program_(std::move(program)) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The kernel kills the helper when the thread that started it ends, even after a crash that
    // skips the destructor.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &SoundHelper::ReadAnswers);
    connect(&process_, &QProcess::finished, this, &SoundHelper::Ended);
    // QProcess emits no finished() for a program that never started, so this error is passed on by
    // hand.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) Ended();
    });
}

SoundHelper::~SoundHelper() {
    // Comes before the kill, or the helper's end would reach Ended() and emit lost() from an
    // object being destroyed.
    disconnect(&process_, nullptr, this, nullptr);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // A killed process is reaped at once; one stuck in the kernel is left to init.
        process_.waitForFinished(500);
    }
}

bool SoundHelper::Start() {
    if (running_) return true;
    pending_.clear();
    process_.start(program_, {});
    // Starting forks and executes without waiting for the helper itself.
    running_ = process_.state() != QProcess::NotRunning;
    return running_;
}

bool SoundHelper::Send(const odp::sound::Message& message) {
    if (!Start()) return false;
    const QByteArray line = QByteArray::fromStdString(odp::sound::Format(message)) + '\n';
    return process_.write(line) == line.size();
}

void SoundHelper::Kill() {
    if (process_.state() != QProcess::NotRunning) process_.kill();
}

void SoundHelper::ReadAnswers() {
    pending_ += process_.readAllStandardOutput();
    qsizetype end;
    // One read may hold several lines or part of one: from "ab", a newline and "cd", the loop
    // parses "ab" and keeps "cd" for the next read.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        if (const auto message = odp::sound::Parse(line.toStdString())) emit received(*message);
    }
    // Complete lines are gone by now, so only an unfinished one counts: 4096 bytes may wait, 4097
    // kill the helper.
    if (pending_.size() > kLongestAnswer) Kill();
}

void SoundHelper::Ended() {
    if (!running_) return;
    // Cleared before the signal, so a slot that calls Send() from lost() starts a new helper.
    running_ = false;
    emit lost();
}

QString SoundHelperNextToProgram() {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("/odpocnik-sound");
    QString beside = bin + name;
    if (QFileInfo::exists(beside)) return beside;
    // This path is returned unchecked; a missing helper shows only when it is started.
    return bin + QLatin1String("/" ODP_SOUND_HELPER_FROM_BINDIR) + name;
}
