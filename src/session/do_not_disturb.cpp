// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/do_not_disturb.h"

#include "session/gnome_banners.h"

// Joins two sources of the do not disturb state. Ask puts the question to the notification server,
// and Answer later takes its reply and then reads GSettings on the spot. Either source saying
// "off" is enough.
void DoNotDisturb::Ask(const QDBusConnection& session, const LookDeadline& deadline) {
    const QString notifications = QStringLiteral("org.freedesktop.Notifications");
    server_ =
        AskDBusProperty(session, notifications, QStringLiteral("/org/freedesktop/Notifications"),
                        notifications, QStringLiteral("Inhibited"), QStringLiteral("b"), deadline);
}

std::optional<bool> DoNotDisturb::Answer(QString& answered, odp::LookTrouble& trouble) {
    std::optional<bool> off;
    if (server_) {
        if (const auto inhibited = DBusAnswer(*server_, trouble)) {
            answered += QStringLiteral("org.freedesktop.Notifications (nerušit) ");
            off = inhibited->toBool();
        }
        server_.reset();
    }
    if (const auto banners_off = BannersSwitchedOff()) {
        answered += QStringLiteral("GSettings (nerušit) ");
        // Banners still shown do not undo the server's true: true || false stays true. Without a
        // server's answer the setting alone decides.
        off = off.value_or(false) || *banners_off;
    }
    return off;
}
