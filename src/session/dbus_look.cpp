// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/dbus_look.h"

#include <QDBusMessage>
#include <QDBusVariant>

QDBusPendingCall AskDBus(const QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& method,
                         const QVariantList& arguments, const LookDeadline& deadline) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    // A timeout of 0 would mean the library's default of 25 s.
    return bus.asyncCall(message, std::max(1, deadline.RemainingMs()));
}

QDBusPendingCall AskDBusProperty(const QDBusConnection& bus, const QString& service,
                                 const QString& path, const QString& interface, const QString& name,
                                 const LookDeadline& deadline) {
    return AskDBus(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                   QStringLiteral("Get"), {interface, name}, deadline);
}

std::optional<QVariant> DBusAnswer(QDBusPendingCall& call) {
    // Every call of a look was sent with the same deadline, so waiting for them one after
    // another still ends by that deadline.
    call.waitForFinished();
    const QDBusMessage reply = call.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    QVariant value = reply.arguments().constFirst();
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        return value.value<QDBusVariant>().variant();
    }
    return value;
}
