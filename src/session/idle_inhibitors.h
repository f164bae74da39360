// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether another application asked the desktop not to go idle (a film in a browser, a
// slide show): GNOME's session manager (IsInhibited with the idle flag), KDE's power
// management (HasInhibit, and its screen inhibition that org.freedesktop.ScreenSaver's
// Inhibit takes), and logind's idle inhibitors in block mode held by the user's other
// processes. Those of other users (a display manager's) and our own do not count.
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <optional>
#include <vector>

#include "session/look_deadline.h"
#include "session/session_layer.h"

class IdleInhibitors {
public:
    void Ask(const QDBusConnection& session, const QDBusConnection& system,
             const LookDeadline& deadline);
    // Empty when no service answered. Adds the services that answered to `answered`.
    std::optional<bool> Answer(QString& answered);

private:
    struct Question {
        QString name;
        QDBusPendingCall call;
    };
    std::vector<Question> questions_;
    std::optional<QDBusPendingCall> logind_;
};

// logind's ListInhibitors entries (what, who, why, mode, uid, pid): one that keeps the
// session from going idle for another process of this user.
struct LogindInhibitor {
    QString what;
    QString mode;
    uint uid = 0;
    uint pid = 0;
};
bool HoldsIdle(const LogindInhibitor& inhibitor, uint own_uid, uint own_pid);
