// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session as the desktop describes it. Lock state: logind's LockedHint of the user's
// graphical session, else the desktop's screen saver (org.gnome.ScreenSaver,
// org.freedesktop.ScreenSaver). Idle time: logind's IdleHint and IdleSinceHint once the
// desktop has called the session idle, and before that the desktop's own count
// (org.gnome.Mutter.IdleMonitor), on an X11 session the X server's, and under Wayland
// org.freedesktop.ScreenSaver's. A full-screen window: the X server. A call: the sound
// server's recordings and the cameras held open. A screen share: PipeWire. Idle
// inhibitors and do not disturb: the desktop's services. Whatever does not answer stays
// unknown.
//
// One look asks every source at once and waits for them together until one deadline.
#include <QDBusConnection>
#include <QString>
#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "core/schedule/scheduled_journal.h"
#include "platform/session_source.h"
#include "session/dbus_look.h"
#include "session/do_not_disturb.h"
#include "session/idle_inhibitors.h"
#include "session/look_deadline.h"
#include "session/session_layer.h"
#include "session/x11_session.h"

class DesktopSession : public SessionSource {
    Q_OBJECT
public:
    // A service that hangs must not hold the break back for long.
    static constexpr std::chrono::milliseconds kLookDeadline{500};

    explicit DesktopSession(QObject* parent = nullptr);
    odp::SessionFacts Read() override;

    // Which sources answered the last Read(), for the log a test or a curious user reads.
    QString Answered() const { return answered_; }
    // What the last Read() could not use: answers of other types, sources cut short.
    const odp::LookTrouble& Trouble() const { return trouble_; }

private:
    void FindLogindSession(const LookDeadline& deadline);
    // logind's word: the lock, and the idle time once the desktop has called the session idle
    // (then true).
    bool ReadLogind(const LookDeadline& deadline, odp::SessionFacts& facts);
    // The screen savers' lock, in the order of preference, where logind gave none.
    void ReadScreenSavers(std::array<DBusQuestion, 2>& saver_active, odp::SessionFacts& facts);
    // The idle time from the source that says most, logind's where it gave one.
    void ChooseIdleTime(bool logind_idle, DBusQuestion& mutter_idle,
                        std::optional<int64_t> x11_idle, DBusQuestion& saver_idle,
                        odp::SessionFacts& facts);

    QDBusConnection system_;
    QDBusConnection session_;
    bool logind_asked_ = false;
    QString logind_session_;  // object path; empty when logind knows no session of ours
    std::unique_ptr<X11Session> x11_;
    bool x11_idle_ = false;  // the X server sees all input (not so under Wayland)
    IdleInhibitors inhibitors_;
    DoNotDisturb do_not_disturb_;
    QString answered_;
    odp::LookTrouble trouble_;
};
