// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commands.h"

#include <cstdio>
#include <filesystem>

#include "core/command_line/diary_command.h"
#include "core/command_line/prepare_command.h"
#include "core/diary/records.h"
#include "core/files/settings.h"
#include "core/files/setup_error.h"
#include "core/files/user_files.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt_report_locale.h"

namespace {

// Writes the result to standard output first and its messages to standard error after, so a failed
// write is known before the status is chosen.
int Print(const odp::CommandOutcome& outcome) {
    // Written by length, so a NUL byte inside the text does not cut it short as fputs would.
    std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
    // A closed or full standard output must not pass for a complete export.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // Status 1 replaces the outcome's own status here, and the outcome's messages are not
        // printed.
        return Print(stderr, "odpocnik: výstup nelze zapsat.\n", 1);
    }
    return Print(stderr, outcome.err, outcome.status);
}

// The diary as a start would find it, with nothing created on the way.
int PrintDiary(odp::DiaryExport what) {
    // The link gives the path of the running binary however it was called. This overload of
    // read_symlink throws when the link cannot be read.
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe");
    // Throws SetupError when the folder is gone, before anything has been printed.
    const std::string current_dir = WorkingDirectory();
    const std::string settings =
        odp::SettingsFileInUse(executable, odp::UserEnvironment::FromProcess());
    const std::string data_dir = odp::LoadSettings(settings, current_dir).DataDir;
    // The export's text comes back whole, and the Print above turns it into output and an exit
    // status.
    return Print(odp::RunDiaryExport(what, data_dir, QtReportLocale(),
                                     QtPlatform::SystemTickCount(),
                                     odp::LocalDiaryDay().day_number));
}

}  // namespace

int Print(std::FILE* stream, const std::string& text, int status) {
    // Stops at the first NUL and adds no newline, so the text must bring its own; an empty text
    // prints nothing.
    std::fputs(text.c_str(), stream);
    return status;
}

std::string WorkingDirectory() {
    std::error_code error;
    // The overload with an error code does not throw for a missing folder, which lets the failure
    // become a SetupError with a message for the user.
    std::string path = std::filesystem::current_path(error);
    // A folder deleted while a shell still stood in it has no path any more.
    if (error) {
        throw odp::SetupError("Pracovní složka už neexistuje, spusťte program z jiné složky.");
    }
    return path;
}

int RunCommand(const odp::CommandLine& line) {
    // Each case that does its work here returns its exit status directly; only the window and
    // start commands leave the switch.
    switch (line.command) {
        case odp::Command::Help:
            return Print(stdout, odp::HelpText(), 0);
        case odp::Command::Version:
            return Print(stdout, odp::VersionText(), 0);
        case odp::Command::Wrong:
            // Goes to standard error, so a script reading standard output never takes the usage
            // text for data.
            return Print(stderr, odp::WrongUsageText(line.error), odp::kWrongUsageStatus);
        case odp::Command::Prepare: {
            const std::string executable = std::filesystem::read_symlink("/proc/self/exe");
            const odp::CommandOutcome outcome = odp::RunPrepare(
                line, executable, odp::UserEnvironment::FromProcess(),
                odp::SamplesDirFor(executable, ODP_SAMPLES_FROM_BINDIR), WorkingDirectory());
            std::fputs(outcome.out.c_str(), stdout);
            return Print(stderr, outcome.err, outcome.status);
        }
        case odp::Command::Statistics:
            return PrintDiary(odp::DiaryExport::kStatistics);
        case odp::Command::History:
            return PrintDiary(odp::DiaryExport::kHistory);
        case odp::Command::Csv:
            return PrintDiary(odp::DiaryExport::kCsv);
        // These four print nothing and end in the 0 below, the same value as a successful Help, so
        // a caller cannot tell from the status that nothing was done.
        case odp::Command::Run:
        case odp::Command::ScheduledStart:
        case odp::Command::SettingsWindow:
        case odp::Command::ScheduleWindow:
            break;
    }
    return 0;
}
