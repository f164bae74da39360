// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_manager.h"

#include <QGuiApplication>
#include <QSessionManager>

void AnswerSessionManager(QGuiApplication& app) {
    // Asking whether interaction is allowed would already wait for the session manager, so
    // the answer is only that the program is not to be started again.
    const auto answer = [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    };
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, answer, Qt::DirectConnection);
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &app, answer, Qt::DirectConnection);
}
