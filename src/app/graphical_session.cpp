// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/graphical_session.h"

#include <unistd.h>

#include <QByteArray>
#include <cstdio>

#include "core/command_line/command_line.h"

namespace {

// Chooses the Qt platform and keeps Qt's messages back while the application object is being made.
// Hold is the message handler for that time: it queues ordinary messages in g_waiting, and on a
// fatal one prints the program's own line and ends the process. Finish puts the previous handler
// back and prints the queue. Both the choice and the handler must come before QApplication is
// constructed, since that is when Qt reads QT_QPA_PLATFORM and connects.
struct WaitingMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
// Outside the class because a Qt message handler is a plain function and gets no object passed to
// it.
std::vector<WaitingMessage> g_waiting;

// Returning from a fatal message would let Qt abort, so that branch never returns; messages queued
// before it are dropped.
void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt found no display; a failed connection names the one it tried.
        const QByteArray display =
            qgetenv("DISPLAY").isEmpty() ? qgetenv("WAYLAND_DISPLAY") : qgetenv("DISPLAY");
        const std::string line = odp::NoGraphicalSessionText(display.toStdString());
        std::fputs(line.c_str(), stderr);
        // _exit() runs no destructors and flushes no streams, so the line is pushed out first.
        std::fflush(stderr);
        ::_exit(kNoGraphicalSessionStatus);  // half a platform: nothing more is safe to run
    }
    // The category is copied, as the context's pointers need not outlive this call.
    g_waiting.push_back({type, QByteArray(context.category), text});
}

}  // namespace

// A variable set to nothing counts as not set. With both DISPLAY and WAYLAND_DISPLAY set, xcb is
// chosen; with only the latter, Qt is left to pick the platform itself.
bool ChooseGraphicalPlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QuietPlatformStart::QuietPlatformStart() : previous_(qInstallMessageHandler(Hold)) {}

QuietPlatformStart::~QuietPlatformStart() { Finish(); }

void QuietPlatformStart::Finish() {
    // The destructor calls this again; a second run would put previous_ over any handler installed
    // since.
    if (finished_) return;
    finished_ = true;
    // Must come before the loop: with Hold still installed, each message printed would be appended
    // to the vector being walked.
    qInstallMessageHandler(previous_);
    for (const WaitingMessage& message : g_waiting) {
        // File, line and function were not kept, so only the category is passed on.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    g_waiting.clear();
}
