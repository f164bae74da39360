// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/systemd_manager.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QStringList>
#include <ctime>

#include "core/schedule/schedule_window_form.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManager = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kTimer = QString::fromUtf8(odp::kTimerUnit.data(), odp::kTimerUnit.size());

// Errors that mean nobody is there to ask, rather than a manager that said no.
bool NoManager(const QDBusError& error) {
    switch (error.type()) {
        case QDBusError::ServiceUnknown:
        case QDBusError::NoServer:
        case QDBusError::Disconnected:
        case QDBusError::NoReply:
        case QDBusError::Timeout:
        case QDBusError::TimedOut:
            return true;
        default:
            // A bus that tried to start one and failed has none either.
            return error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
                   error.name().startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
    }
}

qint64 ClockUs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

QVariantMap PropertyMap(const QDBusMessage& reply) {
    if (reply.arguments().isEmpty()) return {};
    return qdbus_cast<QVariantMap>(reply.arguments().constFirst());
}

}  // namespace

SystemdManager::SystemdManager(QDBusConnection bus, QObject* parent)
    : ServiceManager(parent), bus_(std::move(bus)) {}

QDBusMessage SystemdManager::ManagerCall(const QString& method) const {
    return QDBusMessage::createMethodCall(kService, kManagerPath, kManager, method);
}

void SystemdManager::Send(const QDBusMessage& call, std::function<void(const QDBusMessage&)> next) {
    if (!bus_.isConnected()) {
        // Signalled from the event loop, as a reply would be.
        QMetaObject::invokeMethod(
            this, [this] { emit failed(true, bus_.lastError().message()); }, Qt::QueuedConnection);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, next = std::move(next)](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusMessage reply = done->reply();
                if (reply.type() == QDBusMessage::ErrorMessage) {
                    const QDBusError error(reply);
                    emit failed(NoManager(error), error.message());
                    return;
                }
                next(reply);
            });
}

void SystemdManager::ReadTimer() {
    QDBusMessage load = ManagerCall(QStringLiteral("LoadUnit"));
    load << kTimer;
    Send(load, [this](const QDBusMessage& reply) {
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        QDBusMessage unit =
            QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("GetAll"));
        unit << QStringLiteral("org.freedesktop.systemd1.Unit");
        Send(unit, [this, path](const QDBusMessage& unit_reply) {
            const QVariantMap unit_properties = PropertyMap(unit_reply);
            TimerState state;
            const QString file_state =
                unit_properties.value(QStringLiteral("UnitFileState")).toString();
            state.enabled = file_state.startsWith(QLatin1String("enabled"));
            const QString active = unit_properties.value(QStringLiteral("ActiveState")).toString();
            state.active = active == QLatin1String("active") ||
                           active == QLatin1String("activating") ||
                           active == QLatin1String("reloading");
            QDBusMessage timer = QDBusMessage::createMethodCall(kService, path, kProperties,
                                                                QStringLiteral("GetAll"));
            timer << QStringLiteral("org.freedesktop.systemd1.Timer");
            Send(timer, [this, state](const QDBusMessage& timer_reply) mutable {
                const QVariantMap timer_properties = PropertyMap(timer_reply);
                if (const auto next = odp::NextElapseRealtimeUs(
                        timer_properties.value(QStringLiteral("NextElapseUSecRealtime"))
                            .toULongLong(),
                        timer_properties.value(QStringLiteral("NextElapseUSecMonotonic"))
                            .toULongLong(),
                        ClockUs(CLOCK_REALTIME), ClockUs(CLOCK_MONOTONIC))) {
                    state.next_elapse = *next;
                }
                emit timerRead(state);
            });
        });
    });
}

void SystemdManager::Run(const QList<Step>& steps) { RunFrom(steps); }

void SystemdManager::RunFrom(QList<Step> steps) {
    if (steps.isEmpty()) {
        emit stepsDone();
        return;
    }
    const Step step = steps.takeFirst();
    const QStringList units{kTimer};
    QDBusMessage call;
    switch (step) {
        case Step::Reload:
            call = ManagerCall(QStringLiteral("Reload"));
            break;
        case Step::Enable:
            // Not only for this boot, and replacing links a manual enable left.
            call = ManagerCall(QStringLiteral("EnableUnitFiles"));
            call << units << false << true;
            break;
        case Step::Disable:
            call = ManagerCall(QStringLiteral("DisableUnitFiles"));
            call << units << false;
            break;
        case Step::Start:
        case Step::Restart:
        case Step::Stop: {
            const QString method = step == Step::Start     ? QStringLiteral("StartUnit")
                                   : step == Step::Restart ? QStringLiteral("RestartUnit")
                                                           : QStringLiteral("StopUnit");
            call = ManagerCall(method);
            call << kTimer << QStringLiteral("replace");
            break;
        }
    }
    Send(call, [this, steps](const QDBusMessage&) { RunFrom(steps); });
}
