// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line/prepare_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/files/file_io.h"
#include "core/files/settings.h"
#include "core/files/setup_error.h"

namespace fs = std::filesystem;

namespace odp {

namespace {

// An absolute `path` replaces `current_dir` in the join; a relative one is resolved against it, so
// "../b" from "/home/a" gives "/home/b". The work is on text alone: the folder need not exist and
// links are not followed.
std::string Absolute(const std::string& path, const std::string& current_dir) {
    return (fs::path(current_dir) / path).lexically_normal().string();
}

// Data file names are appended directly to the folder, hence the closing slash.
std::string AsFolder(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Compares spelling, not the disk: "/a/b" equals "/a/./b/", but a link to the same folder counts
// as different.
bool SameFolder(const std::string& a, const std::string& b) {
    return fs::path(AsFolder(a)).lexically_normal() == fs::path(AsFolder(b)).lexically_normal();
}

// Why no settings file may be written at `settings`; empty when one may. Beside an
// installed program (its samples are where the installation put them) it would be every
// user's and win over their own; in a folder of someone else's it would be theirs to use.
std::string WhyNotBeside(const std::string& settings, const std::string& installed_samples) {
    std::error_code ec;
    // With the error code a failed lookup reads as "no such directory" instead of throwing.
    if (fs::is_directory(installed_samples, ec)) {
        return "vedle nainstalovaného programu --pripravit soubor nastavení nevytvoří (" +
               settings + "); každý uživatel dostane svůj při prvním spuštění.";
    }
    const std::string folder = fs::path(settings).parent_path().string();
    struct stat st = {};
    // A folder that cannot be examined is not refused here. The owner is compared with the
    // effective user, so even root is refused in another user's folder.
    if (::stat(folder.c_str(), &st) == 0 && st.st_uid != ::geteuid()) {
        return "složka " + AsFolder(folder) +
               " nepatří vám, a tak do ní --pripravit soubor nastavení nevytvoří.";
    }
    return {};
}

CommandOutcome Failure(const std::string& sentence) {
    return {1, "", "odpocnik: " + sentence + "\n"};
}

}  // namespace

// Settles the settings path, the data folder and the samples first, and calls PrepareSettingsAt
// last, so the refusals before it leave nothing behind on the disk.
CommandOutcome RunPrepare(const CommandLine& line, const std::string& executable_path,
                          const UserEnvironment& env, const std::string& default_samples,
                          const std::string& current_dir) {
    const std::string settings = SettingsPathFor(executable_path);
    // The place is checked only when a settings file would have to be created; an existing one is
    // accepted wherever it lies.
    if (!AnythingAt(settings)) {
        if (const std::string refusal = WhyNotBeside(settings, default_samples); !refusal.empty()) {
            return Failure(refusal);
        }
    }
    std::string data_dir;
    // --data comes before the per-user folder, so the command also works without a home directory
    // when the option is given.
    if (line.data_dir) {
        data_dir = AsFolder(Absolute(*line.data_dir, current_dir));
    } else if (const auto user = PerUserPaths(env)) {
        data_dir = user->data_dir;
    } else {
        return Failure("není domovská složka; složku dat určete volbou --data.");
    }
    const std::string samples =
        line.samples_dir ? Absolute(*line.samples_dir, current_dir) : default_samples;

    PreparedFiles prepared;
    try {
        prepared = PrepareSettingsAt(settings, data_dir, samples, current_dir);
    } catch (const SetupError& error) {
        return Failure(error.what());
    }
    CommandOutcome outcome;
    outcome.out = "Soubor nastavení: " + settings +
                  (prepared.settings_created ? " (nový)" : " (už byl, nezměněn)") + "\n";
    // The settings line is already in the output and stays there: the user learns that the file is
    // in place although the data folder failed and the status is 1.
    if (!prepared.data_dir_problem.empty()) {
        outcome.status = 1;
        outcome.err = "odpocnik: " + prepared.data_dir_problem + "\n";
        return outcome;
    }
    outcome.out += "Složka dat:       " + prepared.data_dir +
                   (prepared.data_dir_created ? " (nová, se vzorovými soubory)" : "") + "\n";
    // An existing settings file is left alone, so the folder it names wins over --data. This is a
    // warning, and the status stays 0. Without --data no other folder was asked for, so there is
    // nothing to warn about.
    if (!prepared.settings_created && line.data_dir && !SameFolder(prepared.data_dir, data_dir)) {
        outcome.err =
            "odpocnik: pozor, soubor nastavení jmenuje jinou složku dat než --data a "
            "platí ta jeho;\nmá-li platit " +
            data_dir + ", smažte " + settings + ".\n";
    }
    return outcome;
}

}  // namespace odp
