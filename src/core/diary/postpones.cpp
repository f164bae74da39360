// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/postpones.h"

#include <cerrno>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/diary/day_line.h"
#include "core/files/data_files.h"
#include "core/files/text_lines.h"

namespace odp {
namespace {

// Keeps a count of postpones per day as text lines and sums them up. The functions on bytes do the
// work, and RecordPostpone and CountPostponesIn add the file access around them. Raising and
// counting both use ParsePostponeLine, so a line that is not counted is not raised either. Counts
// and sums stay at the largest 32-bit value once they reach it.
constexpr uint32_t kMaxCount = std::numeric_limits<uint32_t>::max();
constexpr int32_t kDaysCounted = 30;

struct PostponeLine {
    int32_t day_number = 0;
    uint32_t count = 0;
    std::string_view digits;  // the count as written, pointing into the line
};

std::optional<PostponeLine> ParsePostponeLine(std::string_view line) {
    // At least one character must follow the space: "141207 " is 7 long and is no count.
    if (line.size() <= kDateKeyLength + 1 || line[kDateKeyLength] != ' ') return std::nullopt;
    const auto date = DateOfKey(line.substr(0, kDateKeyLength));
    if (!date) return std::nullopt;
    PostponeLine parsed{DayNumber(*date), 0, line.substr(kDateKeyLength + 1)};
    uint64_t count = 0;
    for (char c : parsed.digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // The limit is checked after each digit, so the 64-bit value cannot overflow however long
        // the digits are.
        count = count * 10 + static_cast<uint64_t>(c - '0');
        // More than a count holds is no count either.
        if (count > kMaxCount) return std::nullopt;
    }
    parsed.count = static_cast<uint32_t>(count);
    return parsed;
}

// Compares with the room left above `a`, since a + b itself could already have wrapped.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) { return b > kMaxCount - a ? kMaxCount : a + b; }

}  // namespace

std::string WithOneMorePostpone(std::string_view bytes, std::string_view date_key) {
    if (!DateOfKey(date_key)) throw std::invalid_argument("date key is not a ddmmyy day");
    std::optional<PostponeLine> found;
    ForEachLine(bytes, [&](std::string_view line) {
        if (line.substr(0, kDateKeyLength) != date_key) return true;
        // A damaged line for the day leaves `found` empty, so a well-formed line for the same day
        // further on can still be taken.
        found = ParsePostponeLine(line);
        return !found;
    });
    std::string result;
    if (found) {
        // The lines come as views into `bytes`: only the count's digits are replaced.
        const auto at = static_cast<std::size_t>(found->digits.data() - bytes.data());
        result.append(bytes.substr(0, at));
        result.append(std::to_string(SaturatingAdd(found->count, 1)));
        // Goes on after the old digits, since the new count may be longer, as when 9 becomes 10;
        // the line's own ending is kept.
        result.append(bytes.substr(at + found->digits.size()));
        return result;
    }
    result.append(bytes);
    // An unended last line is closed first, or the new day would be joined to it and neither could
    // be read.
    if (!result.empty() && result.back() != '\n') result.append("\r\n");
    result.append(date_key).append(" 1\r\n");
    return result;
}

void RecordPostpone(const std::string& path, std::string_view date_key, WriteOps& ops) {
    // Two windows postponing at the same moment must count two.
    const FolderLock one_at_a_time(path);
    std::string bytes;
    try {
        bytes = ReadFile(path);
    } catch (const FileError& error) {
        // Only a missing file stands for an empty one. After any other read error the replacement
        // would hold this one postpone and lose the earlier counts.
        if (error.error_number() != ENOENT) throw;
    }
    ReplaceFileAtomically(path, WithOneMorePostpone(bytes, date_key), ops);
}

PostponeCounts CountPostpones(std::string_view bytes, int32_t today_day_number) {
    PostponeCounts counts;
    // In 64 bits the difference of two 32-bit day numbers cannot overflow.
    const int64_t today = today_day_number;
    ForEachLine(bytes, [&](std::string_view line) {
        const auto parsed = ParsePostponeLine(line);
        if (!parsed) return true;
        counts.total = SaturatingAdd(counts.total, parsed->count);
        const int64_t days_ago = today - parsed->day_number;
        // With today as day 14000, day 13971 is 29 days ago and counts, 13970 does not, and 14001
        // gives -1 and stays out.
        if (days_ago >= 0 && days_ago < kDaysCounted) {
            counts.last_30_days = SaturatingAdd(counts.last_30_days, parsed->count);
        }
        return true;
    });
    return counts;
}

PostponeCounts CountPostponesIn(const std::string& data_dir, int32_t today_day_number) {
    try {
        return CountPostpones(ReadFile(data_dir + kPostponeFileName), today_day_number);
    } catch (const FileError&) {
        // Missing before the first postpone, or unreadable: the page shows no postpones.
        return {};
    }
}

}  // namespace odp
