// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an option that ends without a window has to print, and its exit status.
#include <string>

namespace odp {

struct CommandOutcome {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

}  // namespace odp
