// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's systemd on the session bus (org.freedesktop.systemd1), for odpocnik.timer and
// the odpocnik.service it starts: every call asynchronous, answered through ServiceManager's
// signals. Once a read found the units it subscribes to the manager's signals and passes on
// each PropertiesChanged of either unit as timerChanged.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSet>
#include <functional>

#include "platform/service_manager.h"
#include "session/session_layer.h"

class SystemdManager : public ServiceManager {
    Q_OBJECT
public:
    explicit SystemdManager(QDBusConnection bus, QObject* parent = nullptr);
    ~SystemdManager() override;

    void ReadTimer() override;
    void Run(const QList<Step>& steps) override;

private slots:
    void UnitPropertiesChanged(const QDBusMessage& message);

private:
    // Sends `call`; `next` gets the reply, an error ends the chain with failed().
    void Send(const QDBusMessage& call, std::function<void(const QDBusMessage&)> next);
    // The unit's object (loading it), watched from then on.
    void Load(const QString& unit, std::function<void(const QString& path)> next);
    void GetAll(const QString& path, const QString& interface,
                std::function<void(const QVariantMap& properties)> next);
    void Watch(const QString& path);
    void RunFrom(QList<Step> steps);
    QDBusMessage ManagerCall(const QString& method) const;

    QDBusConnection bus_;
    QSet<QString> watched_;
    bool subscribed_ = false;
};
