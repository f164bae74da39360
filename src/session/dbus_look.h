// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// D-Bus questions of one look: sent at once without waiting, answered by the deadline.
// A question never starts a service that is not running (the bus answers "unknown
// service" at once instead of activating it).
//
// Every answer is checked against the signature it must have before anything reads it:
// reading a value of another type out of a message aborts the program inside libdbus. An
// answer of another type counts as none, and the look's trouble names it.
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "core/schedule/scheduled_journal.h"
#include "session/look_deadline.h"
#include "session/session_layer.h"

struct DBusQuestion {
    QDBusPendingCall call;
    QString asked;     // "interface.member", as the journal names it
    QString expected;  // the reply's signature, or the property's value's
    bool property = false;
};

DBusQuestion AskDBus(const QDBusConnection& bus, const QString& service, const QString& path,
                     const QString& interface, const QString& method, const QVariantList& arguments,
                     const QString& expected, const LookDeadline& deadline);
// org.freedesktop.DBus.Properties.Get: `expected` is the signature of the property's value.
DBusQuestion AskDBusProperty(const QDBusConnection& bus, const QString& service,
                             const QString& path, const QString& interface, const QString& name,
                             const QString& expected, const LookDeadline& deadline);
// org.freedesktop.DBus.Properties.GetAll: a{sv}; each value is checked by DBusProperty.
DBusQuestion AskDBusProperties(const QDBusConnection& bus, const QString& service,
                               const QString& path, const QString& interface,
                               const LookDeadline& deadline);

// The first value of the reply; empty for an error, a timeout, a bus that is not there or
// an answer of another signature (added to `trouble`). A property's value comes out of its
// variant.
std::optional<QVariant> DBusAnswer(DBusQuestion& question, odp::LookTrouble& trouble);

// One value of GetAll's answer; invalid when it is missing or of another signature (added
// to `trouble` as interface.name).
QVariant DBusProperty(const QVariantMap& properties, const QString& interface, const QString& name,
                      const QString& expected, odp::LookTrouble& trouble);

// The D-Bus signature of a value as Qt hands it over from a message: a basic type, a
// variant, or a container still in its QDBusArgument.
QString DBusSignatureOf(const QVariant& value);
