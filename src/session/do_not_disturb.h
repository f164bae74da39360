// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the user switched notifications off: GNOME's show-banners setting (GSettings,
// where its schema is installed), or the notification server's Inhibited property where it
// has one (KDE Plasma's).
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <optional>

#include "session/look_deadline.h"
#include "session/session_layer.h"

class DoNotDisturb {
public:
    void Ask(const QDBusConnection& session, const LookDeadline& deadline);
    // Empty when nothing answered. Adds what answered to `answered`.
    std::optional<bool> Answer(QString& answered);

private:
    std::optional<QDBusPendingCall> server_;
};
