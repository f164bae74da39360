// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A start without a graphical session says so in one Czech line and ends with status 1,
// instead of Qt's text about platform plugins and an abort.
#include <QString>
#include <QtGlobal>
#include <vector>

#include "app/app_layer.h"

inline constexpr int kNoGraphicalSessionStatus = 1;

// Picks the Qt platform: the break relies on stacking and activation requests that Wayland
// compositors refuse, so a session that also offers X11 runs on it, unless the user chose a
// platform himself (QT_QPA_PLATFORM). False when there is no display to try at all.
bool ChooseGraphicalPlatform();

// For as long as it lives, Qt's messages wait; when Qt gives up opening its platform (no
// display to connect to), the program prints its own line and ends. Finish() hands the
// waiting messages on as Qt would have printed them.
class QuietPlatformStart {
public:
    QuietPlatformStart();
    ~QuietPlatformStart();
    QuietPlatformStart(const QuietPlatformStart&) = delete;
    QuietPlatformStart& operator=(const QuietPlatformStart&) = delete;

    void Finish();

private:
    QtMessageHandler previous_ = nullptr;
    bool finished_ = false;
};
