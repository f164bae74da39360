// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --pripravit: what ./run asks of the program in a build folder. The settings file beside
// the executable and the data directory it names are made by the same rules as a user's
// own at an installed start (user_files.h), so "cesta" is written in windows-1250 and a
// data directory that exists is never touched.
#include <string>

#include "core/command_line/command_line.h"
#include "core/command_line/command_outcome.h"
#include "core/files/user_files.h"

namespace odp {

// `default_samples`: the installed samples; `current_dir` resolves relative folders.
CommandOutcome RunPrepare(const CommandLine& line, const std::string& executable_path,
                          const UserEnvironment& env, const std::string& default_samples,
                          const std::string& current_dir);

}  // namespace odp
