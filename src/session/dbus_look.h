// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// D-Bus questions of one look: sent at once without waiting, answered by the deadline.
// A question never starts a service that is not running (the bus answers "unknown
// service" at once instead of activating it).
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "session/look_deadline.h"
#include "session/session_layer.h"

QDBusPendingCall AskDBus(const QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& method,
                         const QVariantList& arguments, const LookDeadline& deadline);
// org.freedesktop.DBus.Properties.Get
QDBusPendingCall AskDBusProperty(const QDBusConnection& bus, const QString& service,
                                 const QString& path, const QString& interface, const QString& name,
                                 const LookDeadline& deadline);

// The first value of the reply; empty for an error, a timeout or a bus that is not there.
// A property's value comes out of its variant.
std::optional<QVariant> DBusAnswer(QDBusPendingCall& call);
