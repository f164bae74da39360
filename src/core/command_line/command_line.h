// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line. Without options the program opens its window as it always did; the
// options print help or the version, prepare a build folder's settings and data, or print
// the diary, and end without a display. Each option is a row of one table
// (command_line.cpp): a new one is a new row, and --help lists it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odp {

enum class Command {
    Run,             // no option: the break window
    ScheduledStart,  // --podle-rozvrhu (or --scheduled): the break window, if the session is free
    Help,            // --help
    Version,         // --version
    Prepare,         // --pripravit
    Statistics,      // --statistiky
    History,         // --historie
    Csv,             // --csv
    SettingsWindow,  // --nastaveni: only the window "Nastavení"
    ScheduleWindow,  // --rozvrh: only the window "Nastavení", on its page "Rozvrh"
    Wrong,           // a command line the program does not understand
};

struct CommandLine {
    Command command = Command::Run;
    std::optional<std::string> data_dir;     // --data
    std::optional<std::string> samples_dir;  // --vzory
    std::string error;                       // for Wrong: what is wrong, in Czech
};

// `args` without the program's name. As with getopt, --help and --version act where they
// stand: what follows them is not looked at.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What the program prints: UTF-8 text, each line ending with "\n".
std::string HelpText();
std::string VersionText();
// For Wrong, on standard error; the program then exits with kWrongUsageStatus.
std::string WrongUsageText(std::string_view error);
inline constexpr int kWrongUsageStatus = 2;
// One line instead of Qt's own text when no window can be opened. `display` names the
// display that could not be reached; empty when there was none to try.
std::string NoGraphicalSessionText(std::string_view display);

}  // namespace odp
