// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A settings file or data folder the program cannot use. Going on with the defaults would
// put the diary and the notes in whatever folder the program was started from, so the
// user is told instead; what() is one Czech sentence for a message box or standard error.
#include <stdexcept>
#include <string>

namespace odp {

class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reason for a system error number in Czech: the system's own text is English under
// most locales.
std::string CzechReason(int error_number);

}  // namespace odp
