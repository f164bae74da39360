// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notes file: an untitled part followed by at most ten titled sections. Header lines
// start with "[" and look like "[3;title]"; the reader never looks at the number, it only
// cuts the title out by position. Everything here is windows-1250 bytes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_io.h"

namespace odp {

using NoteLines = std::vector<std::string>;  // windows-1250 lines

inline constexpr std::size_t kNoteSectionCount = 11;
inline constexpr int kMaxNoteHeaders = 10;
using NoteSectionLists = std::array<NoteLines, kNoteSectionCount>;

// Title of a header whose cut leaves nothing, and the one entry of a file without headers.
inline constexpr std::string_view kUnknownNoteTitle = "Nezn\xE1m\xFD";     // "Neznámý"
inline constexpr std::string_view kWholeFileNoteTitle = "Cel\xFD soubor";  // "Celý soubor"

struct ParsedNotes {
    NoteSectionLists sections;
    std::vector<std::string> titles;  // section k has title k - 1, in file order
};

// The title of the `number`-th header (1 to 10). The cut drops three leading characters
// and the last one, with the length counted in 8 bits as the file format always did.
// A tenth header written as "[10;" counts its two digits as one character, so that the
// writer can number it 10 and its title still comes back unchanged.
std::string NoteHeaderTitle(std::string_view line, int number);

// A line that starts with a digit followed by two non-spaces gets two spaces after the
// digit ("1.item" -> "1  .item"); every other line is kept as it is.
std::string RewriteNoteLine(std::string_view line);

ParsedNotes ParseNotes(std::string_view bytes);

// "[k;title]"
std::string NoteHeaderLine(int number, std::string_view title);

// The whole file: section 0, then each section that has a non-empty title with its header,
// renumbered from 1. Every line ends with CR LF.
std::string ComposeNotes(const NoteSectionLists& sections, const std::vector<std::string>& titles);

// Writes the composed file through a flushed temporary file renamed over the old one; on
// failure the old file is left as it was and FileError is thrown.
void SaveNotesFile(const std::string& path, const NoteSectionLists& sections,
                   const std::vector<std::string>& titles, WriteOps& ops = DefaultWriteOps());

// The editor's text as lines: a line ends at CR LF, CR or LF, and a final line break
// makes no empty last line.
NoteLines SplitEditorText(std::string_view text);
// The lines as editor text, each followed by LF; the final break keeps a trailing empty
// line alive when the text is split again.
std::string JoinEditorLines(const NoteLines& lines);

}  // namespace odp
