// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/notes.h"

#include <cstdint>

#include "core/files/text_lines.h"

namespace odp {

// Reads and writes the notes file as numbered sections: ParseNotes splits it at lines starting
// with '[', and ComposeNotes puts it together again for SaveNotesFile. sections[0] holds the lines
// above the first header and titles[k - 1] goes with sections[k]; both directions rely on that
// offset. SplitEditorText and JoinEditorLines convert between a list of lines and one text.
std::string NoteHeaderTitle(std::string_view line, int number) {
    std::size_t skip = 3;
    std::size_t counted_length = line.size();
    if (number == kMaxNoteHeaders && line.starts_with("[10;")) {
        skip = 4;
        counted_length -= 1;
    }
    // The length wraps at 256, so very long headers lose most of their title.
    const int count = static_cast<int>(static_cast<uint8_t>(counted_length - 1)) - 3;
    // "[2;Plan]" has 8 characters, and 8 - 1 - 3 leaves the 4 of "Plan". A header of 260 wraps to
    // 3, which leaves 0 and so the unknown title.
    if (count < 1) return std::string(kUnknownNoteTitle);
    return std::string(line.substr(skip, static_cast<std::size_t>(count)));
}

std::string RewriteNoteLine(std::string_view line) {
    // "1abc" becomes "1  abc". The result no longer passes this test, so loading a saved file does
    // not widen it again.
    if (line.size() >= 4 && line[0] >= '0' && line[0] <= '9' && line[1] != ' ' && line[2] != ' ') {
        std::string out;
        out.reserve(line.size() + 2);
        out += line[0];
        out += "  ";
        out.append(line.substr(1));
        return out;
    }
    return std::string(line);
}

ParsedNotes ParseNotes(std::string_view bytes) {
    ParsedNotes notes;
    int headers = 0;
    ForEachLine(bytes, [&](std::string_view line) {
        // A header's position decides its section, not the number written in it. Past the limit a
        // '[' line is kept as text of the last section.
        if (!line.empty() && line[0] == '[' && headers < kMaxNoteHeaders) {
            ++headers;
            notes.titles.push_back(NoteHeaderTitle(line, headers));
        } else {
            notes.sections[static_cast<std::size_t>(headers)].push_back(RewriteNoteLine(line));
        }
        return true;
    });
    if (headers == 0) notes.titles.emplace_back(kWholeFileNoteTitle);
    return notes;
}

std::string NoteHeaderLine(int number, std::string_view title) {
    std::string line = "[" + std::to_string(number) + ";";
    line.append(title);
    line += ']';
    return line;
}

std::string ComposeNotes(const NoteSectionLists& sections, const std::vector<std::string>& titles) {
    std::size_t size = 0;
    for (const NoteLines& lines : sections) {
        for (const std::string& line : lines) size += line.size() + 2;
    }
    // The 8 covers what surrounds a title: "[10;", "]" and CR LF make 7.
    for (const std::string& title : titles) size += title.size() + 8;
    std::string text;
    text.reserve(size);
    auto add_lines = [&text](const NoteLines& lines) {
        for (const std::string& line : lines) {
            text += line;
            text += "\r\n";
        }
    };
    add_lines(sections[0]);
    for (int k = 1; k <= kMaxNoteHeaders; ++k) {
        const auto entry = static_cast<std::size_t>(k - 1);
        // An empty title leaves out the section's lines as well. Later sections keep their number
        // k here, but ParseNotes counts them by position.
        if (entry >= titles.size() || titles[entry].empty()) continue;
        text += NoteHeaderLine(k, titles[entry]);
        text += "\r\n";
        add_lines(sections[static_cast<std::size_t>(k)]);
    }
    return text;
}

void SaveNotesFile(const std::string& path, const NoteSectionLists& sections,
                   const std::vector<std::string>& titles, WriteOps& ops) {
    ReplaceFileAtomically(path, ComposeNotes(sections, titles), ops);
}

NoteLines SplitEditorText(std::string_view text) {
    NoteLines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one line end, so "a\r\n\nb" gives "a", "" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// The last line gets a line end too. SplitEditorText makes no empty line of it, so lines without
// CR or LF come back unchanged.
std::string JoinEditorLines(const NoteLines& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace odp
