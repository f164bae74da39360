// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/desktop_session.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDateTime>
#include <QVariantMap>
#include <array>
#include <thread>

#include "session/camera_in_use.h"
#include "session/dbus_look.h"
#include "session/microphone_in_use.h"
#include "session/screen_cast.h"

namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kMutterIdleMonitor = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kObjectPath = QStringLiteral("o");
const QString kBoolean = QStringLiteral("b");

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
    for (const ScreenSaver& saver : ScreenSavers()) {
        if (session_.isConnected()) {
            session_.connect(saver.service, saver.path, saver.service,
                             QStringLiteral("ActiveChanged"), this, SIGNAL(Changed()));
        }
    }
}

void DesktopSession::FindLogindSession(const LookDeadline& deadline) {
    logind_asked_ = true;
    const QString manager_path = QStringLiteral("/org/freedesktop/login1");
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    // A start from the desktop knows its session; a user service does not, and takes the
    // user's graphical session from logind.
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty()) {
        DBusQuestion call = AskDBus(system_, kLogind, manager_path, manager,
                                    QStringLiteral("GetSession"), {id}, kObjectPath, deadline);
        if (const auto path = DBusAnswer(call, trouble_)) {
            logind_session_ = path->value<QDBusObjectPath>().path();
        }
    }
    if (logind_session_.isEmpty()) {
        DBusQuestion user_call =
            AskDBus(system_, kLogind, manager_path, manager, QStringLiteral("GetUser"),
                    {static_cast<uint>(::getuid())}, kObjectPath, deadline);
        const auto user = DBusAnswer(user_call, trouble_);
        if (!user) return;
        DBusQuestion display_call =
            AskDBusProperty(system_, kLogind, user->value<QDBusObjectPath>().path(),
                            QStringLiteral("org.freedesktop.login1.User"),
                            QStringLiteral("Display"), QStringLiteral("(so)"), deadline);
        const auto display = DBusAnswer(display_call, trouble_);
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
    if (!logind_session_.isEmpty()) {
        system_.connect(kLogind, logind_session_, kProperties, QStringLiteral("PropertiesChanged"),
                        this, SIGNAL(Changed()));
    }
}

bool DesktopSession::ReadLogind(const LookDeadline& deadline, odp::SessionFacts& facts) {
    if (logind_session_.isEmpty()) return false;
    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    DBusQuestion all = AskDBusProperties(system_, kLogind, logind_session_, session, deadline);
    const auto answer = DBusAnswer(all, trouble_);
    if (!answer) return false;
    const QVariantMap properties = qdbus_cast<QVariantMap>(*answer);
    const QVariant locked =
        DBusProperty(properties, session, QStringLiteral("LockedHint"), kBoolean, trouble_);
    const QVariant idle =
        DBusProperty(properties, session, QStringLiteral("IdleHint"), kBoolean, trouble_);
    const QVariant since = DBusProperty(properties, session, QStringLiteral("IdleSinceHint"),
                                        QStringLiteral("t"), trouble_);
    if (locked.isValid() || idle.isValid()) answered_ += QStringLiteral("logind ");
    if (locked.isValid()) facts.Locked = locked.toBool();
    if (!idle.toBool() || !since.isValid()) return false;
    // Microseconds of the wall clock at which the session became idle.
    const int64_t now_us = QDateTime::currentMSecsSinceEpoch() * 1000;
    facts.IdleMs =
        std::max<int64_t>(0, (now_us - static_cast<int64_t>(since.toULongLong())) / 1000);
    return true;
}

void DesktopSession::ReadScreenSavers(std::array<DBusQuestion, 2>& saver_active,
                                      odp::SessionFacts& facts) {
    for (std::size_t i = 0; i < saver_active.size(); ++i) {
        const auto active = DBusAnswer(saver_active[i], trouble_);
        if (active && !facts.Locked) {
            answered_ += ScreenSavers()[i].service + QStringLiteral(" (zámek) ");
            facts.Locked = active->toBool();
        }
    }
}

// Desktops call a session idle only after minutes of their own: until then, their own count
// says more than "not idle yet". On an X11 session the X server sees every input and counts in
// milliseconds. The screen savers' count is for Wayland: Plasma's counts milliseconds since the
// last input, but others count seconds, or only from their own idle delay on.
void DesktopSession::ChooseIdleTime(bool logind_idle, DBusQuestion& mutter_idle,
                                    std::optional<int64_t> x11_idle, DBusQuestion& saver_idle,
                                    odp::SessionFacts& facts) {
    const auto from_mutter = DBusAnswer(mutter_idle, trouble_);
    const auto from_saver = DBusAnswer(saver_idle, trouble_);
    if (logind_idle) {
        // logind's word stands.
    } else if (from_mutter) {
        answered_ += kMutterIdleMonitor + QLatin1Char(' ');
        facts.IdleMs = static_cast<int64_t>(from_mutter->toULongLong());
    } else if (x11_idle) {
        answered_ += QStringLiteral("MIT-SCREEN-SAVER ");
        facts.IdleMs = x11_idle;
    } else if (from_saver) {
        answered_ += ScreenSavers()[1].service + QStringLiteral(" (nečinnost) ");
        facts.IdleMs = static_cast<int64_t>(from_saver->toULongLong());
    }
}

odp::SessionFacts DesktopSession::Read() {
    const LookDeadline deadline = LookDeadline::In(kLookDeadline);
    const pid_t own_pid = ::getpid();
    answered_.clear();
    trouble_ = {};
    odp::SessionFacts facts;

    // The sound server, PipeWire and the camera scan on threads of their own, each ending by
    // the deadline; all are joined before the look ends.
    std::optional<bool> microphone;
    std::optional<bool> screen_cast;
    std::jthread sound_server([&] { microphone = MicrophoneInUse(deadline, own_pid); });
    std::jthread pipewire([&] { screen_cast = ScreenCastRunning(deadline); });
    CameraLookout camera_scan(own_pid, deadline);

    // Every D-Bus question at once; the answers are read below in the order of preference.
    std::array<DBusQuestion, 2> saver_active{
        AskDBus(session_, ScreenSavers()[0].service, ScreenSavers()[0].path,
                ScreenSavers()[0].service, QStringLiteral("GetActive"), {}, kBoolean, deadline),
        AskDBus(session_, ScreenSavers()[1].service, ScreenSavers()[1].path,
                ScreenSavers()[1].service, QStringLiteral("GetActive"), {}, kBoolean, deadline)};
    DBusQuestion mutter_idle = AskDBus(
        session_, kMutterIdleMonitor, QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
        kMutterIdleMonitor, QStringLiteral("GetIdletime"), {}, QStringLiteral("t"), deadline);
    DBusQuestion saver_idle = AskDBus(
        session_, ScreenSavers()[1].service, ScreenSavers()[1].path, ScreenSavers()[1].service,
        QStringLiteral("GetSessionIdleTime"), {}, QStringLiteral("u"), deadline);
    inhibitors_.Ask(session_, system_, deadline);
    do_not_disturb_.Ask(session_, deadline);

    // logind's session, found at the first look (a few round trips, one after another).
    if (!logind_asked_) FindLogindSession(deadline);
    const bool logind_idle = ReadLogind(deadline, facts);

    // What needs no answer from anyone, while the others answer.
    facts.FullScreenInFront = x11_->FocusedWindowFillsScreen();
    const bool camera = camera_scan.Answer(trouble_);
    const std::optional<int64_t> x11_idle = x11_idle_ ? x11_->IdleMs() : std::nullopt;

    ReadScreenSavers(saver_active, facts);
    ChooseIdleTime(logind_idle, mutter_idle, x11_idle, saver_idle, facts);
    facts.IdleInhibited = inhibitors_.Answer(answered_, trouble_).value_or(false);
    facts.DoNotDisturb = do_not_disturb_.Answer(answered_, trouble_).value_or(false);

    sound_server.join();
    pipewire.join();
    if (microphone) answered_ += QStringLiteral("PulseAudio (nahrávání) ");
    if (screen_cast) answered_ += QStringLiteral("PipeWire (sdílení obrazovky) ");
    facts.Call = microphone.value_or(false) || camera;
    facts.ScreenShared = screen_cast.value_or(false);
    return facts;
}
