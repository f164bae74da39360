// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether another application asked the desktop not to go idle (a film in a browser, a
// slide show): GNOME's session manager (IsInhibited with the idle flag), KDE's power
// management (HasInhibit, and its screen inhibition that org.freedesktop.ScreenSaver's
// Inhibit takes), and logind's idle inhibitors in block mode held by the user's other
// processes. Those of other users (a display manager's) and our own do not count.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QString>
#include <optional>
#include <vector>

#include "core/schedule/scheduled_journal.h"
#include "session/dbus_look.h"
#include "session/look_deadline.h"
#include "session/session_layer.h"

class IdleInhibitors {
public:
    void Ask(const QDBusConnection& session, const QDBusConnection& system,
             const LookDeadline& deadline);
    // Empty when no service answered. Adds the services that answered to `answered`, those
    // that answered wrongly or were cut short to `trouble`.
    std::optional<bool> Answer(QString& answered, odp::LookTrouble& trouble);

private:
    struct Question {
        QString name;
        DBusQuestion question;
    };
    std::vector<Question> questions_;
    std::optional<DBusQuestion> logind_;
    LookDeadline deadline_;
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

// Reads a(ssssuu) entries until one holds the session from going idle, or until the
// deadline: a list of hundreds of thousands takes longer to read than a look may last.
struct InhibitorList {
    bool holds = false;
    bool cut_short = false;  // the deadline came first: `holds` false says nothing
};
InhibitorList ReadInhibitors(const QDBusArgument& list, uint own_uid, uint own_pid,
                             const LookDeadline& deadline);
