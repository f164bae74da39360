// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/dbus_look.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace {

// Sends the D-Bus calls of a look and checks what comes back. The Ask functions return at once
// with a DBusQuestion, which holds the pending call together with the name and signature its
// answer is judged by. DBusAnswer waits for that call and unpacks it; the map from a GetAll then
// goes through DBusProperty one value at a time. A wrong signature is recorded in the trouble,
// while an error or a timeout just gives no answer.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

void AddWrong(odp::LookTrouble& trouble, const QString& source, const QString& sent,
              const QString& expected) {
    trouble.wrong_answers.push_back(
        {source.toStdString(), sent.toStdString(), expected.toStdString()});
}

}  // namespace

// `expected` is not sent; it waits in the question for DBusAnswer.
DBusQuestion AskDBus(const QDBusConnection& bus, const QString& service, const QString& path,
                     const QString& interface, const QString& method, const QVariantList& arguments,
                     const QString& expected, const LookDeadline& deadline) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    // A timeout of 0 would mean the library's default of 25 s.
    return {bus.asyncCall(message, std::max(1, deadline.RemainingMs())),
            interface + QLatin1Char('.') + method, expected};
}

DBusQuestion AskDBusProperty(const QDBusConnection& bus, const QString& service,
                             const QString& path, const QString& interface, const QString& name,
                             const QString& expected, const LookDeadline& deadline) {
    DBusQuestion question = AskDBus(bus, service, path, kProperties, QStringLiteral("Get"),
                                    {interface, name}, expected, deadline);
    // Replaces the name of the Get call, so that trouble names the property itself.
    question.asked = interface + QLatin1Char('.') + name;
    question.property = true;
    return question;
}

DBusQuestion AskDBusProperties(const QDBusConnection& bus, const QString& service,
                               const QString& path, const QString& interface,
                               const LookDeadline& deadline) {
    // `property` stays false: the map is the reply's own value, with no variant around it.
    DBusQuestion question = AskDBus(bus, service, path, kProperties, QStringLiteral("GetAll"),
                                    {interface}, QStringLiteral("a{sv}"), deadline);
    question.asked = interface + QStringLiteral(".GetAll");
    return question;
}

// A container is still unread in its QDBusArgument, which alone knows its signature; ask before
// extracting from it, as reading moves its position. A type D-Bus has no signature for gives an
// empty string.
QString DBusSignatureOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return value.value<QDBusArgument>().currentSignature();
    }
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return QStringLiteral("v");
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature != nullptr ? QString::fromLatin1(signature) : QString();
}

std::optional<QVariant> DBusAnswer(DBusQuestion& question, odp::LookTrouble& trouble) {
    // Every call of a look was sent with the same deadline, so waiting for them one after
    // another still ends by that deadline.
    question.call.waitForFinished();
    const QDBusMessage reply = question.call.reply();
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    // Get's reply is a variant whatever the property holds, so two checks are needed: for a
    // property of type (so), "v" here and "(so)" on the inner value below.
    const QString outer = question.property ? QStringLiteral("v") : question.expected;
    if (reply.signature() != outer) {
        AddWrong(trouble, question.asked, reply.signature(), question.expected);
        return std::nullopt;
    }
    // There is a first argument because the signature has just matched a non-empty one.
    QVariant value = reply.arguments().constFirst();
    if (!question.property) return value;
    QVariant inner = value.value<QDBusVariant>().variant();
    const QString sent = DBusSignatureOf(inner);
    if (sent != question.expected) {
        AddWrong(trouble, question.asked, sent, question.expected);
        return std::nullopt;
    }
    return inner;
}

// The map's values are already out of their variants, so each is compared with `expected`
// directly. A name that is missing adds nothing to `trouble`.
QVariant DBusProperty(const QVariantMap& properties, const QString& interface, const QString& name,
                      const QString& expected, odp::LookTrouble& trouble) {
    const auto found = properties.constFind(name);
    if (found == properties.constEnd()) return {};
    const QString sent = DBusSignatureOf(*found);
    if (sent != expected) {
        AddWrong(trouble, interface + QLatin1Char('.') + name, sent, expected);
        return {};
    }
    return *found;
}
