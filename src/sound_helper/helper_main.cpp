// SPDX-License-Identifier: GPL-3.0-or-later
// odpocnik-sound: the program's sound, in a process of its own, so that nothing the media
// framework does (a decoder that hangs, a plugin that crashes) can stop the break. It reads
// one message a line on standard input and answers on standard output; it ends when the
// program closes its input or dies.
#include <glib-unix.h>
#include <gst/gst.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "core/sound/sound_protocol.h"
#include "sound_helper/network_guard.h"
#include "sound_helper/player.h"

namespace {

using odp::sound::Message;

GMainLoop* loop = nullptr;

void Reply(const Message& message) {
    const std::string line = odp::sound::Format(message) + '\n';
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // nobody listens any more
            g_main_loop_quit(loop);
            return;
        }
        done += size_t(n);
    }
}

struct Input {
    odp::sound::Player* player;
    std::string pending;
};

gboolean OnInput(gint fd, GIOCondition, gpointer data) {
    auto* input = static_cast<Input*>(data);
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return G_SOURCE_CONTINUE;
    if (n <= 0) {
        g_main_loop_quit(loop);
        return G_SOURCE_REMOVE;
    }
    input->pending.append(buffer, size_t(n));
    size_t end;
    while ((end = input->pending.find('\n')) != std::string::npos) {
        const std::string line = input->pending.substr(0, end);
        input->pending.erase(0, end + 1);
        if (const auto message = odp::sound::Parse(line)) input->player->Handle(*message);
    }
    // A line longer than any message is nobody's message.
    if (input->pending.size() > 65536) input->pending.clear();
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Gone with the program, even when it was killed and could not close our input.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1) return 0;
    std::signal(SIGPIPE, SIG_IGN);
    gst_init(&argc, &argv);
    odp::sound::RankNetworkElementsOut();
    loop = g_main_loop_new(nullptr, FALSE);
    {
        odp::sound::Player player(Reply);
        Input input{&player, {}};
        g_unix_fd_add(STDIN_FILENO, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &input);
        g_main_loop_run(loop);
    }
    g_main_loop_unref(loop);
    return 0;
}
