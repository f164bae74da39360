// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line/diary_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <new>
#include <optional>

#include "core/diary/postpones.h"
#include "core/files/data_files.h"
#include "core/files/file_io.h"
#include "core/files/settings.h"
#include "core/files/setup_error.h"

namespace odp {

namespace {

// A diary that is missing or may not be read, in the words of a reader; the rest as
// everywhere else.
std::string Reason(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "soubor nenalezen";
        case EACCES:
            return "chybí oprávnění ke čtení";
        default:
            return CzechReason(error_number);
    }
}

// Standard output stays empty on failure, so a redirected export never gets the error text mixed
// in.
CommandOutcome Failure(const std::string& path, const std::string& reason) {
    return {1, "", "odpocnik: Deník " + path + " nelze přečíst (" + reason + ").\n"};
}

}  // namespace

CommandOutcome RunDiaryExport(DiaryExport what, const std::string& data_dir,
                              const ReportLocale& locale, uint32_t tick_count,
                              int32_t today_day_number) {
    // The directory is used as a plain prefix with no separator added, so it must already end with
    // a slash.
    const std::string path = data_dir + kLogFileName;
    std::string log;
    try {
        log = ReadFile(path);
    } catch (const FileError& error) {
        // An error number of zero means there is no system reason to translate, so the exception's
        // own text is used.
        return Failure(path, error.error_number() != 0 ? Reason(error.error_number())
                                                       : std::string(error.what()));
    }
    std::optional<std::string> text;
    try {
        // Postpones are counted for the statistics alone; the history and the CSV get empty counts
        // and do not read them.
        const PostponeCounts postpones = what == DiaryExport::kStatistics
                                             ? CountPostponesIn(data_dir, today_day_number)
                                             : PostponeCounts{};
        text = ExportDiary(log, what, locale, tick_count, postpones);
    } catch (const std::bad_alloc&) {
        // Running out of memory while counting or exporting becomes an ordinary error line with
        // status 1.
        return Failure(path, Reason(ENOMEM));
    }
    // An empty result, unlike an empty text, stands for a day whose date is invalid.
    if (!text) return Failure(path, "den s neplatným datem");
    return {0, std::move(*text), ""};
}

}  // namespace odp
