// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a scheduled start learns about the session: the real one asks logind, the desktop
// and the X server; tests put a fake in its place.
#include <QObject>

#include "core/schedule/scheduled_start.h"

class SessionSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Everything but whether a break window is open.
    virtual odp::SessionFacts Read() = 0;

signals:
    // A source announced a change (an unlock, say): look again now rather than at the next
    // regular look.
    void Changed();
};
