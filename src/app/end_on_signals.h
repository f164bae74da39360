// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM (a stopped service, a shutdown), SIGHUP (a closed terminal or session) and SIGINT
// (Ctrl+C) end the process between two events of the Qt loop, never in the middle of a
// handler, so a run being recorded at that moment is recorded whole. Nothing else is done:
// such an end is neither of the two exits, so nothing is recorded and no box is shown.
#include <QObject>
#include <functional>

#include "app/app_layer.h"

class EndOnSignals : public QObject {
    Q_OBJECT
public:
    // Ends the process as the signal's default action does, so whoever sent it (systemd,
    // the shell) sees the process killed by it.
    [[noreturn]] static void EndBySignal(int number);

    // One at a time, made once the application object exists. `end` runs in the loop with
    // the signal's number.
    explicit EndOnSignals(std::function<void(int)> end = EndBySignal, QObject* parent = nullptr);
    // The signals take their default actions again.
    ~EndOnSignals() override;

    // Between Hold and Release a signal waits: work that must not be cut in half (an exit
    // that has shown "saved" and still saves) finishes, and the first signal that came
    // meanwhile takes effect at Release. Its message boxes are answered meanwhile, as
    // nobody may be there to answer them.
    void Hold();
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AnswerBoxes();

    int fds_[2] = {-1, -1};
    std::function<void(int)> end_;
    bool held_ = false;
    int waiting_ = 0;  // the signal that came while held
};
