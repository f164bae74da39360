// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop_session.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QStringList>
#include <array>

namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A desktop service that hangs must not hold the break back for long.
constexpr int kCallTimeoutMs = 1000;

QDBusMessage Call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

std::optional<QVariant> Answer(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().constFirst();
}

std::optional<QVariant> Property(const QDBusConnection& bus, const QString& service,
                                 const QString& path, const QString& interface,
                                 const QString& name) {
    const auto value =
        Answer(Call(bus, service, path, kProperties, QStringLiteral("Get"), {interface, name}));
    if (!value) return std::nullopt;
    return value->value<QDBusVariant>().variant();
}

// Only a service that is running: asking a name that is not would start it.
bool Running(const QDBusConnection& bus, const QString& service) {
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(service).value();
}

// A desktop service's answer to a method of its own interface, if it runs and answers.
std::optional<QVariant> AskIfRunning(const QDBusConnection& bus, const QString& service,
                                     const QString& path, const QString& method) {
    if (!Running(bus, service)) return std::nullopt;
    return Answer(Call(bus, service, path, service, method));
}

struct ScreenSaver {
    QString service;
    QString path;
};

const std::array<ScreenSaver, 2>& ScreenSavers() {
    static const std::array<ScreenSaver, 2> savers{
        ScreenSaver{QStringLiteral("org.gnome.ScreenSaver"),
                    QStringLiteral("/org/gnome/ScreenSaver")},
        ScreenSaver{QStringLiteral("org.freedesktop.ScreenSaver"),
                    QStringLiteral("/org/freedesktop/ScreenSaver")}};
    return savers;
}

}  // namespace

DesktopSession::DesktopSession(QObject* parent)
    : SessionSource(parent),
      system_(QDBusConnection::systemBus()),
      session_(QDBusConnection::sessionBus()),
      x11_(std::make_unique<X11Session>()) {
    // Under Wayland the X server sees only its own clients' input.
    x11_idle_ = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland");
    FindLogindSession();
    if (!logind_session_.isEmpty()) {
        system_.connect(kLogind, logind_session_, kProperties, QStringLiteral("PropertiesChanged"),
                        this, SIGNAL(Changed()));
    }
    for (const ScreenSaver& saver : ScreenSavers()) {
        if (session_.isConnected()) {
            session_.connect(saver.service, saver.path, saver.service,
                             QStringLiteral("ActiveChanged"), this, SIGNAL(Changed()));
        }
    }
}

void DesktopSession::FindLogindSession() {
    if (!Running(system_, kLogind)) return;
    const QString manager_path = QStringLiteral("/org/freedesktop/login1");
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    // A start from the desktop knows its session; a user service does not, and takes the
    // user's graphical session from logind.
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty()) {
        if (const auto path = Answer(Call(system_, kLogind, manager_path, manager,
                                          QStringLiteral("GetSession"), {id}))) {
            logind_session_ = path->value<QDBusObjectPath>().path();
            return;
        }
    }
    const auto user = Answer(Call(system_, kLogind, manager_path, manager,
                                  QStringLiteral("GetUser"), {static_cast<uint>(::getuid())}));
    if (!user) return;
    const auto display =
        Property(system_, kLogind, user->value<QDBusObjectPath>().path(),
                 QStringLiteral("org.freedesktop.login1.User"), QStringLiteral("Display"));
    if (!display) return;
    // (so): the session's id and its object path; "/" when there is none.
    QString session_id;
    QDBusObjectPath session_path;
    const QDBusArgument argument = display->value<QDBusArgument>();
    argument.beginStructure();
    argument >> session_id >> session_path;
    argument.endStructure();
    if (session_path.path() != QLatin1String("/")) logind_session_ = session_path.path();
}

std::optional<bool> DesktopSession::LockedFromScreenSaver() {
    for (const ScreenSaver& saver : ScreenSavers()) {
        if (const auto active =
                AskIfRunning(session_, saver.service, saver.path, QStringLiteral("GetActive"))) {
            answered_ += saver.service + QStringLiteral(" (zámek) ");
            return active->toBool();
        }
    }
    return std::nullopt;
}

std::optional<int64_t> DesktopSession::IdleFromDesktop() {
    const QString mutter = QStringLiteral("org.gnome.Mutter.IdleMonitor");
    if (const auto idle =
            AskIfRunning(session_, mutter, QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                         QStringLiteral("GetIdletime"))) {
        answered_ += mutter + QLatin1Char(' ');
        return static_cast<int64_t>(idle->toULongLong());
    }
    // On an X11 session the X server sees every input and counts in milliseconds. The
    // screen savers' count is for Wayland: Plasma's counts milliseconds since the last
    // input, but others count seconds, or only from their own idle delay on.
    if (x11_idle_) {
        if (const auto idle = x11_->IdleMs()) {
            answered_ += QStringLiteral("MIT-SCREEN-SAVER ");
            return idle;
        }
    }
    const ScreenSaver& freedesktop = ScreenSavers()[1];
    if (const auto idle = AskIfRunning(session_, freedesktop.service, freedesktop.path,
                                       QStringLiteral("GetSessionIdleTime"))) {
        answered_ += freedesktop.service + QStringLiteral(" (nečinnost) ");
        return static_cast<int64_t>(idle->toULongLong());
    }
    return std::nullopt;
}

odp::SessionFacts DesktopSession::Read() {
    answered_.clear();
    odp::SessionFacts facts;
    bool logind_idle = false;
    if (!logind_session_.isEmpty()) {
        const QString session = QStringLiteral("org.freedesktop.login1.Session");
        const auto locked =
            Property(system_, kLogind, logind_session_, session, QStringLiteral("LockedHint"));
        const auto idle =
            Property(system_, kLogind, logind_session_, session, QStringLiteral("IdleHint"));
        const auto since =
            Property(system_, kLogind, logind_session_, session, QStringLiteral("IdleSinceHint"));
        if (locked || idle) answered_ += QStringLiteral("logind ");
        if (locked) facts.Locked = locked->toBool();
        if (idle && idle->toBool() && since) {
            // Microseconds of the wall clock at which the session became idle.
            const int64_t now_us = QDateTime::currentMSecsSinceEpoch() * 1000;
            facts.IdleMs =
                std::max<int64_t>(0, (now_us - static_cast<int64_t>(since->toULongLong())) / 1000);
            logind_idle = true;
        }
    }
    if (!facts.Locked) facts.Locked = LockedFromScreenSaver();
    // Desktops call a session idle only after minutes of their own: until then, their own
    // count says more than "not idle yet".
    if (!logind_idle) facts.IdleMs = IdleFromDesktop();
    facts.FullScreenInFront = x11_->FocusedWindowFillsScreen();
    return facts;
}
