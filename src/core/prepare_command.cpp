// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prepare_command.h"

#include <filesystem>

#include "core/settings.h"

namespace fs = std::filesystem;

namespace odp {

namespace {

// Carries out the prepare command: it picks the data folder from the option or the user's own
// paths, lets PrepareSettingsAt create what is missing, and reports the result as text. Paths from
// the command line are made absolute first, so the settings file does not depend on the directory
// of a later start.
std::string Absolute(const std::string& path, const std::string& current_dir) {
    // An absolute `path` replaces `current_dir` in the join; "../d" from "/home/u" becomes
    // "/home/d".
    return (fs::path(current_dir) / path).lexically_normal().string();
}

std::string AsFolder(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool SameFolder(const std::string& a, const std::string& b) {
    // Normalising keeps a trailing slash, so both sides get one first; otherwise "/a/b" and
    // "/a/b/" would differ. The comparison is textual and does not resolve links.
    return fs::path(AsFolder(a)).lexically_normal() == fs::path(AsFolder(b)).lexically_normal();
}

}  // namespace

CommandOutcome RunPrepare(const CommandLine& line, const std::string& executable_path,
                          const UserEnvironment& env, const std::string& default_samples,
                          const std::string& current_dir) {
    const std::string settings = SettingsPathFor(executable_path);
    std::string data_dir;
    if (line.data_dir) {
        // The closing "/" marks the value as a directory; without it PrepareSettingsAt would treat
        // it as a file name prefix and create no folder.
        data_dir = AsFolder(Absolute(*line.data_dir, current_dir));
    } else if (const auto user = PerUserPaths(env)) {
        data_dir = user->data_dir;
    } else {
        return {1, "", "odpocnik: není domovská složka; složku dat určete volbou --data.\n"};
    }
    const std::string samples =
        line.samples_dir ? Absolute(*line.samples_dir, current_dir) : default_samples;

    const auto prepared = PrepareSettingsAt(settings, data_dir, samples, current_dir);
    if (!prepared) {
        const std::string why = UserSettingsBytes(data_dir) ? ""
                                                            : " (jméno složky " + data_dir +
                                                                  " nejde zapsat v windows-1250)";
        return {1, "", "odpocnik: soubor nastavení " + settings + " nelze vytvořit" + why + ".\n"};
    }
    CommandOutcome outcome;
    outcome.out = "Soubor nastavení: " + settings +
                  (prepared->settings_created ? " (nový)" : " (už byl, nezměněn)") +
                  "\nSložka dat:       " + prepared->data_dir +
                  (prepared->data_dir_created ? " (nová, se vzorovými soubory)" : "") + "\n";
    // An existing settings file is never rewritten, so a different --data has no effect and the
    // user is told which folder applies.
    if (!prepared->settings_created && line.data_dir && !SameFolder(prepared->data_dir, data_dir)) {
        outcome.err =
            "odpocnik: pozor, soubor nastavení jmenuje jinou složku dat než --data a "
            "platí ta jeho;\nmá-li platit " +
            data_dir + ", smažte " + settings + ".\n";
    }
    return outcome;
}

}  // namespace odp
