// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/idle_inhibitors.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QStringList>

#include "session/dbus_look.h"

namespace {

// The inhibit flag that means "the session is not to be marked idle".
constexpr uint kGnomeIdleFlag = 8;
// KDE's policy of the screen: what org.freedesktop.ScreenSaver.Inhibit holds.
constexpr uint kKdeScreenPolicy = 4;

}  // namespace

bool HoldsIdle(const LogindInhibitor& inhibitor, uint own_uid, uint own_pid) {
    return inhibitor.mode == QLatin1String("block") &&
           inhibitor.what.split(QLatin1Char(':')).contains(QLatin1String("idle")) &&
           inhibitor.uid == own_uid && inhibitor.pid != own_pid;
}

void IdleInhibitors::Ask(const QDBusConnection& session, const QDBusConnection& system,
                         const LookDeadline& deadline) {
    questions_.clear();
    const QString gnome = QStringLiteral("org.gnome.SessionManager");
    questions_.push_back(
        {gnome, AskDBus(session, gnome, QStringLiteral("/org/gnome/SessionManager"), gnome,
                        QStringLiteral("IsInhibited"), {kGnomeIdleFlag}, deadline)});
    const QString power = QStringLiteral("org.freedesktop.PowerManagement");
    questions_.push_back(
        {power, AskDBus(session, power, QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                        QStringLiteral("org.freedesktop.PowerManagement.Inhibit"),
                        QStringLiteral("HasInhibit"), {}, deadline)});
    const QString kde = QStringLiteral("org.kde.Solid.PowerManagement.PolicyAgent");
    questions_.push_back(
        {kde, AskDBus(session, kde, QStringLiteral("/org/kde/Solid/PowerManagement/PolicyAgent"),
                      kde, QStringLiteral("HasInhibition"), {kKdeScreenPolicy}, deadline)});
    logind_ = AskDBus(system, QStringLiteral("org.freedesktop.login1"),
                      QStringLiteral("/org/freedesktop/login1"),
                      QStringLiteral("org.freedesktop.login1.Manager"),
                      QStringLiteral("ListInhibitors"), {}, deadline);
}

std::optional<bool> IdleInhibitors::Answer(QString& answered) {
    std::optional<bool> inhibited;
    for (Question& question : questions_) {
        if (const auto answer = DBusAnswer(question.call)) {
            answered += question.name + QStringLiteral(" (nečinnost zakázána) ");
            inhibited = inhibited.value_or(false) || answer->toBool();
        }
    }
    if (logind_) {
        logind_->waitForFinished();
        const QDBusMessage reply = logind_->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            answered += QStringLiteral("login1.ListInhibitors ");
            bool holds = false;
            const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                LogindInhibitor entry;
                QString who;
                QString why;
                list.beginStructure();
                list >> entry.what >> who >> why >> entry.mode >> entry.uid >> entry.pid;
                list.endStructure();
                holds = holds || HoldsIdle(entry, ::getuid(), static_cast<uint>(::getpid()));
            }
            list.endArray();
            inhibited = inhibited.value_or(false) || holds;
        }
        logind_.reset();
    }
    questions_.clear();
    return inhibited;
}
