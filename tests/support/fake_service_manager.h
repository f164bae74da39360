// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A user service manager for tests: records what the window asked for and answers only when
// the test says so, so a slow manager or one that fails is a matter of when the test answers.
#include <QList>

#include "platform/service_manager.h"

class FakeServiceManager : public ServiceManager {
    Q_OBJECT
public:
    void ReadTimer() override { ++reads; }
    void Run(const QList<Step>& steps) override { runs << steps; }

    void AnswerRead(const TimerState& state) { emit timerRead(state); }
    void FinishSteps() { emit stepsDone(); }
    void Fail(const QString& message) { emit failed(false, message); }
    void NobodyThere() { emit failed(true, QStringLiteral("The name is not activatable")); }
    void Change() { emit timerChanged(); }

    int reads = 0;            // ReadTimer calls so far
    QList<QList<Step>> runs;  // each Run's steps
};
