// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warning as a notification of the desktop's server (org.freedesktop.Notifications on
// the session bus) with its two actions. Nothing waits for the server: the questions go out
// and the answers come as they come. A server that is not running is never started, and one
// that does not answer in time, fails, or shows no actions is not used: Unavailable says so,
// and the program shows its own window instead.
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <optional>

#include "platform/break_warning.h"
#include "session/session_layer.h"

class QDBusPendingCallWatcher;

class NotificationWarning : public BreakWarning {
    Q_OBJECT

public:
    explicit NotificationWarning(const QDBusConnection& bus, int answer_ms = 500);
    // Waits for a close still on its way, so that a start that ends leaves no warning behind.
    ~NotificationWarning() override;

    void Show(const Offer& offer) override;
    void Close() override;

signals:
    // Once, from the first Show that finds no server to use; later Shows say it again.
    void Unavailable();

private slots:
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);

private:
    enum class Server { Unknown, Asking, WithActions, Unusable };

    void CapabilitiesAnswered(QDBusPendingCallWatcher* watcher);
    void Notify(const Offer& offer);
    void NotifyAnswered(QDBusPendingCallWatcher* watcher);
    void CloseNotification(uint id);
    void GiveUp();

    QDBusConnection bus_;
    int answer_ms_;
    Server server_ = Server::Unknown;
    std::optional<Offer> waiting_;  // a warning to show once the server has answered
    bool shown_ = false;            // this warning went out; a dismissed one stays gone
    bool notifying_ = false;        // Notify is on its way, its id still to come
    bool close_when_numbered_ = false;
    uint id_ = 0;
    std::optional<QDBusPendingCall> closing_;
};
