// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/end_on_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may only do async-signal-safe things: it writes the signal's number into
// a socket that the loop watches, and the loop does the rest.
int g_signal_write_fd = -1;

extern "C" void NoteSignal(int number) {
    const int saved_errno = errno;
    const auto byte = static_cast<unsigned char>(number);
    // Non-blocking: with the socket full, a signal is already waiting to be handled.
    [[maybe_unused]] const ssize_t written = ::write(g_signal_write_fd, &byte, 1);
    errno = saved_errno;
}

void SetAction(int number, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

}  // namespace

void EndOnSignals::EndBySignal(int number) {
    SetAction(number, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, number);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(number);
    ::_exit(128 + number);  // not reached
}

EndOnSignals::EndOnSignals(std::function<void(int)> end, QObject* parent)
    : QObject(parent), end_(std::move(end)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) return;
    g_signal_write_fd = fds_[1];
    auto* notifier = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(fds_[0], &number, 1) == 1) {
            if (!held_) {
                end_(number);
            } else if (waiting_ == 0) {
                waiting_ = number;
                AnswerBoxes();
            }
        }
    });
    for (const int number : kSignals) SetAction(number, NoteSignal);
}

void EndOnSignals::Hold() { held_ = true; }

void EndOnSignals::Release() {
    held_ = false;
    qApp->removeEventFilter(this);
    if (const int number = std::exchange(waiting_, 0)) end_(number);
}

// Nobody may be at the screen to answer a box (a shutdown): the open ones are answered now
// and any that the held work still shows is answered as it opens, so the work finishes
// before the session manager loses patience.
void EndOnSignals::AnswerBoxes() {
    qApp->installEventFilter(this);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(window);
        if (box && box->isVisible() && box->isModal()) box->reject();
    }
}

bool EndOnSignals::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && waiting_ != 0) {
        auto* box = qobject_cast<QDialog*>(watched);
        // Queued: the box's own loop must be running for the answer to end it.
        if (box && box->isModal())
            QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

EndOnSignals::~EndOnSignals() {
    for (const int number : kSignals) SetAction(number, SIG_DFL);
    g_signal_write_fd = -1;
    for (const int fd : fds_) {
        if (fd >= 0) ::close(fd);
    }
}
