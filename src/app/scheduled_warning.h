// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a scheduled start's warning is shown: as the desktop's notification where its server
// shows buttons, otherwise in the program's own window that never takes the keyboard.
#include <QDBusConnection>
#include <QElapsedTimer>
#include <memory>
#include <optional>

#include "app/app_layer.h"
#include "platform/break_warning.h"

class NotificationWarning;
class WarningWindow;

class DesktopBreakWarning : public BreakWarning {
    Q_OBJECT

public:
    explicit DesktopBreakWarning(const QDBusConnection& bus);
    ~DesktopBreakWarning() override;

    void Show(const Offer& offer) override;
    void Close() override;

private:
    void UseTheWindow();

    std::unique_ptr<NotificationWarning> notification_;
    std::unique_ptr<WarningWindow> window_;
    std::optional<Offer> showing_;  // the warning runs, offered so when last shown
    QElapsedTimer since_shown_;
};
