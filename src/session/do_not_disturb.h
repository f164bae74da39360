// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the user switched notifications off: GNOME's show-banners setting (GSettings,
// where its schema is installed), or the notification server's Inhibited property where it
// has one (KDE Plasma's).
#include <QDBusConnection>
#include <QString>
#include <optional>

#include "core/schedule/scheduled_journal.h"
#include "session/dbus_look.h"
#include "session/look_deadline.h"
#include "session/session_layer.h"

class DoNotDisturb {
public:
    void Ask(const QDBusConnection& session, const LookDeadline& deadline);
    // Empty when nothing answered. Adds what answered to `answered`, what answered wrongly
    // to `trouble`.
    std::optional<bool> Answer(QString& answered, odp::LookTrouble& trouble);

private:
    std::optional<DBusQuestion> server_;
};
