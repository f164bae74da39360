// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options that end before any window: they need no display.
#include <cstdio>
#include <string>

#include "app/app_layer.h"
#include "core/command_line/command_line.h"

// The exit status of the option in `line`, whose text it has printed.
int RunCommand(const odp::CommandLine& line);

// Prints `text` on `stream` and gives `status` back.
int Print(std::FILE* stream, const std::string& text, int status);

// The folder the program was started from; SetupError when it no longer exists.
std::string WorkingDirectory();
