// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's systemd on the session bus (org.freedesktop.systemd1), for odpocnik.timer:
// every call asynchronous, answered through ServiceManager's signals.
#include <QDBusConnection>
#include <QDBusMessage>
#include <functional>

#include "platform/service_manager.h"
#include "session/session_layer.h"

class SystemdManager : public ServiceManager {
    Q_OBJECT
public:
    explicit SystemdManager(QDBusConnection bus, QObject* parent = nullptr);

    void ReadTimer() override;
    void Run(const QList<Step>& steps) override;

private:
    // Sends `call`; `next` gets the reply, an error ends the chain with failed().
    void Send(const QDBusMessage& call, std::function<void(const QDBusMessage&)> next);
    void RunFrom(QList<Step> steps);
    QDBusMessage ManagerCall(const QString& method) const;

    QDBusConnection bus_;
};
