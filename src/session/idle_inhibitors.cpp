// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/idle_inhibitors.h"

#include <unistd.h>

#include <QStringList>

namespace {

// The inhibit flag that means "the session is not to be marked idle".
constexpr uint kGnomeIdleFlag = 8;
// KDE's policy of the screen: what org.freedesktop.ScreenSaver.Inhibit holds.
constexpr uint kKdeScreenPolicy = 4;
// Entries read between two looks at the clock: a few microseconds' worth.
constexpr int kEntriesPerClockLook = 64;

// Reply signature expected of the three session services; logind's list has its own.
const QString kBoolean = QStringLiteral("b");

}  // namespace

// The mode must match whole, while `what` is a colon-separated list: "sleep:idle" in mode "block"
// counts, the same entry in mode "delay" does not.
bool HoldsIdle(const LogindInhibitor& inhibitor, uint own_uid, uint own_pid) {
    return inhibitor.mode == QLatin1String("block") &&
           inhibitor.what.split(QLatin1Char(':')).contains(QLatin1String("idle")) &&
           inhibitor.uid == own_uid && inhibitor.pid != own_pid;
}

// Decodes the array in place, one entry at a time, and stops at the first holder. The clock is
// looked at before entries 64, 128 and so on (counted from 0), so a list of up to 64 entries is
// never cut short.
InhibitorList ReadInhibitors(const QDBusArgument& list, uint own_uid, uint own_pid,
                             const LookDeadline& deadline) {
    InhibitorList read;
    list.beginArray();
    for (int entries = 0; !list.atEnd() && !read.holds; ++entries) {
        // A short list is read whole even when other sources took the look's time.
        if (entries > 0 && entries % kEntriesPerClockLook == 0 && deadline.Passed()) {
            read.cut_short = true;
            break;
        }
        LogindInhibitor entry;
        QString who;
        QString why;
        list.beginStructure();
        // Fields have to be taken in the order of the signature ssssuu; `who` and `why` are read
        // only to step past them.
        list >> entry.what >> who >> why >> entry.mode >> entry.uid >> entry.pid;
        list.endStructure();
        read.holds = HoldsIdle(entry, own_uid, own_pid);
    }
    list.endArray();  // leaves the rest unread
    return read;
}

void IdleInhibitors::Ask(const QDBusConnection& session, const QDBusConnection& system,
                         const LookDeadline& deadline) {
    // Drops questions of an earlier look that were never answered, so that they do not mix with
    // this one's.
    questions_.clear();
    // Kept for Answer, which decodes logind's list later and has to stop at the same moment.
    deadline_ = deadline;
    const QString gnome = QStringLiteral("org.gnome.SessionManager");
    questions_.push_back(
        {gnome, AskDBus(session, gnome, QStringLiteral("/org/gnome/SessionManager"), gnome,
                        QStringLiteral("IsInhibited"), {kGnomeIdleFlag}, kBoolean, deadline)});
    const QString power = QStringLiteral("org.freedesktop.PowerManagement");
    questions_.push_back(
        {power, AskDBus(session, power, QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                        QStringLiteral("org.freedesktop.PowerManagement.Inhibit"),
                        QStringLiteral("HasInhibit"), {}, kBoolean, deadline)});
    const QString kde = QStringLiteral("org.kde.Solid.PowerManagement.PolicyAgent");
    questions_.push_back(
        {kde,
         AskDBus(session, kde, QStringLiteral("/org/kde/Solid/PowerManagement/PolicyAgent"), kde,
                 QStringLiteral("HasInhibition"), {kKdeScreenPolicy}, kBoolean, deadline)});
    logind_ = AskDBus(system, QStringLiteral("org.freedesktop.login1"),
                      QStringLiteral("/org/freedesktop/login1"),
                      QStringLiteral("org.freedesktop.login1.Manager"),
                      QStringLiteral("ListInhibitors"), {}, QStringLiteral("a(ssssuu)"), deadline);
}

// The result stays empty until a service answers, then is the OR of the answers: no answer, false
// and true give true, while a single false gives false rather than empty.
std::optional<bool> IdleInhibitors::Answer(QString& answered, odp::LookTrouble& trouble) {
    std::optional<bool> inhibited;
    for (Question& question : questions_) {
        if (const auto answer = DBusAnswer(question.question, trouble)) {
            answered += question.name + QStringLiteral(" (nečinnost zakázána) ");
            inhibited = inhibited.value_or(false) || answer->toBool();
        }
    }
    // The questions are used up here and logind's below, so a second Answer without a new Ask
    // returns empty.
    questions_.clear();
    if (!logind_) return inhibited;
    if (const auto answer = DBusAnswer(*logind_, trouble)) {
        const InhibitorList read =
            ReadInhibitors(answer->value<QDBusArgument>(), static_cast<uint>(::getuid()),
                           static_cast<uint>(::getpid()), deadline_);
        // No holder was found in the part that was read, but the unread rest may contain one. The
        // list therefore counts as trouble, not as a "no", and the result stays as the session
        // services left it.
        if (read.cut_short) {
            trouble.cut_short.push_back(logind_->asked.toStdString());
        } else {
            answered += QStringLiteral("login1.ListInhibitors ");
            inhibited = inhibited.value_or(false) || read.holds;
        }
    }
    logind_.reset();
    return inhibited;
}
