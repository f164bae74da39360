// SPDX-License-Identifier: GPL-3.0-or-later
// Before Qt, whose "signals" GIO uses as a name.
#include "app/do_not_disturb.h"

#include <gio/gio.h>

#include "app/dbus_look.h"

// Gives the opposite of show-banners, or nullopt when the schema source, the schema or the key is
// absent, so "not known" stays apart from "banners are on".
std::optional<bool> BannersSwitchedOff() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) return std::nullopt;
    // Opening settings without their schema would abort the program.
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(source, "org.gnome.desktop.notifications", TRUE);
    if (schema == nullptr) return std::nullopt;
    std::optional<bool> off;
    // Reading a key that the schema lacks would also end the program.
    if (g_settings_schema_has_key(schema, "show-banners")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        off = !g_settings_get_boolean(settings, "show-banners");
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return off;
}

// First half of a pair: the request is kept in server_ until Answer collects it.
void DoNotDisturb::Ask(const QDBusConnection& session, const LookDeadline& deadline) {
    const QString notifications = QStringLiteral("org.freedesktop.Notifications");
    server_ =
        AskDBusProperty(session, notifications, QStringLiteral("/org/freedesktop/Notifications"),
                        notifications, QStringLiteral("Inhibited"), deadline);
}

std::optional<bool> DoNotDisturb::Answer(QString& answered) {
    std::optional<bool> off;
    if (server_) {
        if (const auto inhibited = DBusAnswer(*server_)) {
            answered += QStringLiteral("org.freedesktop.Notifications (nerušit) ");
            off = inhibited->toBool();
        }
        // The request is used up, so another Answer without a new Ask rests on GSettings alone.
        server_.reset();
    }
    if (const auto banners_off = BannersSwitchedOff()) {
        answered += QStringLiteral("GSettings (nerušit) ");
        // Either source can switch notifications off: Inhibited false with show-banners false
        // gives false || true, so true. With no server answer, GSettings alone decides.
        off = off.value_or(false) || *banners_off;
    }
    return off;
}
