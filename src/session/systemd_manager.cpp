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
const QString kUnit = QStringLiteral("org.freedesktop.systemd1.Unit");
const QString kTimerInterface = QStringLiteral("org.freedesktop.systemd1.Timer");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// The length goes along with the data, so the conversion does not depend on a terminating null.
const QString kTimer = QString::fromUtf8(odp::kTimerUnit.data(), odp::kTimerUnit.size());
const QString kBreak = QString::fromUtf8(odp::kBreakService.data(), odp::kBreakService.size());

// Errors that mean nobody is there to ask, rather than a manager that said no.
bool NoManager(const QDBusError& error) {
    // Qt has an enum value for only some of the bus's errors; the rest have to be told by name, in
    // the default branch. The result becomes the first argument of failed().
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

// Microseconds, the unit the manager's properties use: 12 s and 345678901 ns give 12345678. The
// seconds are widened before the multiplication, so a narrow time_t cannot overflow.
qint64 ClockUs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

QVariantMap PropertyMap(const QDBusMessage& reply) {
    // A reply without arguments gives an empty map, in which every later lookup finds a default:
    // an empty string, or 0 for a time.
    if (reply.arguments().isEmpty()) return {};
    return qdbus_cast<QVariantMap>(reply.arguments().constFirst());
}

// A unit that runs, or is on its way there.
bool Running(const QVariantMap& unit) {
    // A missing ActiveState reads as an empty string and so counts as not running, as do
    // "inactive", "deactivating" and "failed".
    const QString active = unit.value(QStringLiteral("ActiveState")).toString();
    return active == QLatin1String("active") || active == QLatin1String("activating") ||
           active == QLatin1String("reloading");
}

}  // namespace

SystemdManager::SystemdManager(QDBusConnection bus, QObject* parent)
    : ServiceManager(parent), bus_(std::move(bus)) {}

// Replies still on their way are dropped: the watchers are children of this object, and their
// connections end with it.
SystemdManager::~SystemdManager() {
    // The manager stops sending every unit's changes to this connection.
    if (subscribed_) bus_.asyncCall(ManagerCall(QStringLiteral("Unsubscribe")));
}

QDBusMessage SystemdManager::ManagerCall(const QString& method) const {
    return QDBusMessage::createMethodCall(kService, kManagerPath, kManager, method);
}

// Each call with an answer that matters goes through here. Either `next` runs or failed() is
// emitted, never both, and neither before Send has returned to its caller.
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
                // Deleted later because the watcher is still emitting the signal that runs this
                // lambda.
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

// LoadUnit rather than GetUnit, since the latter knows only units already in memory, and a stopped
// timer may not be. Watching starts before `next` reads any property, so a change during the
// reading is still signalled.
void SystemdManager::Load(const QString& unit, std::function<void(const QString& path)> next) {
    QDBusMessage load = ManagerCall(QStringLiteral("LoadUnit"));
    load << unit;
    Send(load, [this, next = std::move(next)](const QDBusMessage& reply) {
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        Watch(path);
        next(path);
    });
}

void SystemdManager::GetAll(const QString& path, const QString& interface,
                            std::function<void(const QVariantMap& properties)> next) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("GetAll"));
    call << interface;
    Send(call, [next = std::move(next)](const QDBusMessage& reply) { next(PropertyMap(reply)); });
}

// Can be called for the same path again and again, as every ReadTimer does: a second connection
// would run the slot twice for one change. A path whose connection failed stays out of the set and
// is tried again at the next Load.
void SystemdManager::Watch(const QString& path) {
    if (!watched_.contains(path) &&
        bus_.connect(kService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(UnitPropertiesChanged(QDBusMessage)))) {
        watched_.insert(path);
    }
    // One subscription serves both units, so it is asked for once in this object's life; the flag
    // also tells the destructor to take it back.
    if (!subscribed_) {
        // Without a subscriber the manager sends no unit's changes at all.
        subscribed_ = true;
        bus_.asyncCall(ManagerCall(QStringLiteral("Subscribe")));
    }
}

// The message is not looked at: the signal says only that something changed, and ReadTimer fetches
// the state anew.
void SystemdManager::UnitPropertiesChanged(const QDBusMessage&) { emit timerChanged(); }

// Five calls in a row: load the timer, read its Unit and its Timer properties, load the service,
// read its Unit properties. The state travels by value from one lambda to the next, so overlapping
// reads do not mix, and timerRead comes only after the last reply; a failure on the way gives
// failed() and no partial state.
void SystemdManager::ReadTimer() {
    Load(kTimer, [this](const QString& timer_path) {
        GetAll(timer_path, kUnit, [this, timer_path](const QVariantMap& unit) {
            TimerState state;
            // The prefix also takes in "enabled-runtime", a timer enabled only until the next
            // boot.
            state.enabled = unit.value(QStringLiteral("UnitFileState"))
                                .toString()
                                .startsWith(QLatin1String("enabled"));
            state.active = Running(unit);
            GetAll(timer_path, kTimerInterface, [this, state](const QVariantMap& timer) mutable {
                // The two elapse times are on different clocks, so the present reading of each
                // goes with them, taken only now that the properties have arrived.
                state.next_elapse = odp::NextElapseRealtimeUs(
                    timer.value(QStringLiteral("NextElapseUSecRealtime")).toULongLong(),
                    timer.value(QStringLiteral("NextElapseUSecMonotonic")).toULongLong(),
                    ClockUs(CLOCK_REALTIME), ClockUs(CLOCK_MONOTONIC));
                // Loading the service also watches it, so that a break starting or ending is
                // signalled as well as a change of the timer.
                Load(kBreak, [this, state](const QString& service_path) {
                    GetAll(service_path, kUnit, [this, state](const QVariantMap& service) mutable {
                        state.break_open = Running(service);
                        emit timerRead(state);
                    });
                });
            });
        });
    });
}

void SystemdManager::Run(const QList<Step>& steps) { RunFrom(steps); }

// Works through its own copy of the list, one step per reply. With Reload, Enable, Start, the
// reply to Reload calls this with Enable, Start, and so on until the empty list emits stepsDone.
// An error skips the remaining steps but does not undo the earlier ones. An empty list given to
// Run emits stepsDone before Run returns.
void SystemdManager::RunFrom(QList<Step> steps) {
    if (steps.isEmpty()) {
        emit stepsDone();
        return;
    }
    const Step step = steps.takeFirst();
    // The unit file calls take a list of names, StartUnit and StopUnit a single one.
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
            // The one flag is for runtime only, as the first one of Enable; false removes the
            // lasting links that Enable makes.
            call << units << false;
            break;
        case Step::Start:
        case Step::Stop:
            call = ManagerCall(step == Step::Start ? QStringLiteral("StartUnit")
                                                   : QStringLiteral("StopUnit"));
            // "replace" lets this job take the place of a conflicting one already queued. The
            // manager replies once the job is queued, so stepsDone does not mean that the job has
            // finished.
            call << kTimer << QStringLiteral("replace");
            break;
    }
    // The captured list has already lost the step being sent.
    Send(call, [this, steps](const QDBusMessage&) { RunFrom(steps); });
}
