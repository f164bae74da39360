// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/notification_warning.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QVariantMap>

#include "core/schedule/break_warning_texts.h"
#include "session/dbus_look.h"

namespace {

// Shows the break warning through the notification server and takes the replies in slots as they
// come. The first Show asks for the server's capabilities and parks its offer in waiting_. If
// actions are supported, Notify sends the warning, and its reply brings the id by which signals
// and Close find it. GiveUp settles server_ on Unusable for the life of the object.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// These two keys go out with the actions and come back in ActionInvoked, which tells the choices
// apart by them.
const QString kPostponeKey = QStringLiteral("odlozit");
const QString kBreakNowKey = QStringLiteral("hned");
const QString kAppName = QStringLiteral("Odpočník");
const QString kAppId = QStringLiteral("cz.odpocnik.Odpocnik");

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

NotificationWarning::NotificationWarning(const QDBusConnection& bus, int answer_ms)
    : bus_(bus), answer_ms_(answer_ms) {
    // Both signals also tell of other programs' notifications, which is why their slots compare
    // the id first.
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(ActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint)));
}

NotificationWarning::~NotificationWarning() {
    // Waits no longer than answer_ms_, the timeout the close was sent with.
    if (closing_) closing_->waitForFinished();
}

void NotificationWarning::Show(const Offer& offer) {
    switch (server_) {
        case Server::Unusable:
            emit Unavailable();
            return;
        case Server::Asking:
            // The newest offer replaces the parked one: with offers at 60 and 59 seconds before
            // the reply, the notification says 59.
            waiting_ = offer;
            return;
        case Server::WithActions:
            // The notification says when the break comes; it is not sent anew each second.
            if (!shown_) Notify(offer);
            return;
        case Server::Unknown:
            break;
    }
    if (!bus_.isConnected()) {
        GiveUp();
        return;
    }
    // Set before the reply comes, so that a further Show parks its offer instead of asking again.
    server_ = Server::Asking;
    waiting_ = offer;
    DBusQuestion question =
        AskDBus(bus_, kService, kPath, kInterface, QStringLiteral("GetCapabilities"), {},
                QStringLiteral("as"), LookDeadline::In(std::chrono::milliseconds(answer_ms_)));
    auto* watcher = new QDBusPendingCallWatcher(question.call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            &NotificationWarning::CapabilitiesAnswered);
}

void NotificationWarning::CapabilitiesAnswered(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    // Checked before it is read: another type would abort inside the bus library.
    const bool actions =
        reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QStringLiteral("as") &&
        reply.arguments().constFirst().toStringList().contains(QStringLiteral("actions"));
    // An error reply and a timeout end here too, as neither is a reply message.
    if (!actions) {
        GiveUp();
        return;
    }
    server_ = Server::WithActions;
    // Empty when Close came before the reply; nothing is shown then.
    if (waiting_) Notify(*std::exchange(waiting_, std::nullopt));
}

void NotificationWarning::Notify(const Offer& offer) {
    // The list alternates key and label: four strings while postpones are left, otherwise two.
    QStringList actions;
    if (offer.postpones_left > 0)
        actions << kPostponeKey << Utf8(odp::PostponeText(offer.postpone_minutes));
    actions << kBreakNowKey << QString::fromUtf8(odp::kBreakNowText);
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kAppId},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    // The arguments follow the order of the Notify method. The id 0 asks for a new notification
    // instead of replacing one, and the last argument is the expiry in milliseconds: 30 seconds
    // become 30000.
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The body is plain text: a server that reads markup finds none in it.
    message << kAppName << uint{0} << kAppId << Utf8(odp::WarningSummary(offer.seconds_left))
            << Utf8(odp::WarningBody(offer.postpone_minutes, offer.postpones_left)) << actions
            << hints << offer.seconds_left * 1000;
    message.setAutoStartService(false);
    shown_ = true;
    notifying_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, answer_ms_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            &NotificationWarning::NotifyAnswered);
}

void NotificationWarning::NotifyAnswered(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    notifying_ = false;
    const QDBusMessage reply = watcher->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QStringLiteral("u")) {
        // After a Close no warning is wanted any more, so this failure does not write the server
        // off.
        if (!close_when_numbered_) GiveUp();
        close_when_numbered_ = false;
        return;
    }
    const uint id = reply.arguments().constFirst().toUInt();
    // Close came while the id was unknown; now that it is known, the notification can be taken
    // down.
    if (std::exchange(close_when_numbered_, false)) {
        CloseNotification(id);
        return;
    }
    id_ = id;
}

void NotificationWarning::ActionInvoked(uint id, const QString& key) {
    if (id == 0 || id != id_) return;  // another program's, or a warning already over
    if (key == kPostponeKey) emit PostponeChosen();
    if (key == kBreakNowKey) emit BreakNowChosen();
}

// shown_ stays true, so later Shows of the same warning do not bring it back.
void NotificationWarning::NotificationClosed(uint id, uint /*reason*/) {
    // Dismissed or expired: the break still comes when the warning is over.
    if (id != 0 && id == id_) id_ = 0;
}

// A warning may be parked, numbered, or sent without its id yet. The last cannot be closed now, so
// NotifyAnswered is left to do it.
void NotificationWarning::Close() {
    waiting_.reset();
    if (id_ != 0) CloseNotification(std::exchange(id_, 0));
    if (notifying_) close_when_numbered_ = true;
    shown_ = false;
}

void NotificationWarning::CloseNotification(uint id) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          QStringLiteral("CloseNotification"));
    message << id;
    message.setAutoStartService(false);
    closing_ = bus_.asyncCall(message, answer_ms_);
}

void NotificationWarning::GiveUp() {
    server_ = Server::Unusable;
    // Worked out before both are cleared. If Close came first nothing is due, and Unavailable
    // waits for the next Show.
    const bool warning_due = waiting_.has_value() || shown_;
    waiting_.reset();
    shown_ = false;
    if (warning_due) emit Unavailable();
}
