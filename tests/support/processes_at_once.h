// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Several processes doing one piece of work at the same moment, for the locks that keep the
// data files whole: each child waits at a gate until all of them exist, then runs
// `work(index)`; an exception is a failure.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace odp::testing {

// True when every one of `count` processes ran its work without an error.
inline bool RunInProcessesAtOnce(int count, const std::function<void(int)>& work) {
    int gate[2];
    if (::pipe(gate) != 0) return false;
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char go;
            // The gate opens when the parent closes its end: every child starts at once.
            if (::read(gate[0], &go, 1) != 0) ::_exit(2);
            try {
                work(i);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        if (pid > 0) children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    bool all_done = static_cast<int>(children.size()) == count;
    for (const pid_t child : children) {
        int status = 0;
        all_done &=
            ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return all_done;
}

}  // namespace odp::testing
