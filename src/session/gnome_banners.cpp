// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/gnome_banners.h"

#include <gio/gio.h>

// Finds the schema, then its key, and returns the stored show-banners value inverted; it stays
// empty when either is absent.
std::optional<bool> BannersSwitchedOff() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) return std::nullopt;
    // Opening settings without their schema would abort the program.
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(source, "org.gnome.desktop.notifications", TRUE);
    if (schema == nullptr) return std::nullopt;
    std::optional<bool> off;
    // GSettings aborts the program when asked for a key its schema lacks, so the key is looked up
    // first.
    if (g_settings_schema_has_key(schema, "show-banners")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        off = !g_settings_get_boolean(settings, "show-banners");
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return off;
}
