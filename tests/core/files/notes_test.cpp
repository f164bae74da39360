// SPDX-License-Identifier: GPL-3.0-or-later
// The notes file: headers, the digit rewrite, composing and the round trip.
#include "core/files/notes.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "faulty_write_ops.h"
#include "temp_dir_test.h"

namespace {

using Lines = odp::NoteLines;
using Titles = std::vector<std::string>;
// The title a header gets when the cut leaves no characters.
const std::string kUnknown(odp::kUnknownNoteTitle);
// The title given to a file without headers, so that the title list is not empty even then.
const std::string kWholeFile(odp::kWholeFileNoteTitle);

// The number is the header's place in the file, counted from 1. It is passed in separately and may
// differ from the digits inside the line.
struct TitleCase {
    const char* line;
    int number;
    std::string title;
};

TEST(NoteHeaders, TitleIsTheLineWithoutThreeLeadingAndOneTrailingCharacter) {
    const TitleCase cases[] = {
        {"[1;Pr\xE1\x63\x65]", 1, "Pr\xE1\x63\x65"},  // [1;Práce]
        {"[7;N\xE1kupy]", 1, "N\xE1kupy"},            // the number is not read
        {"[Pr\xE1\x63\x65]", 1, "\xE1\x63\x65"},      // [Práce] -> áce
        {"[1;Pr\xE1\x63\x65", 1, "Pr\xE1\x63"},       // [1;Práce -> Prác
        {"[", 1, kUnknown},
        {"[1;", 1, kUnknown},
        {"[1;]", 1, kUnknown},
        {"[1;x", 1, kUnknown},  // four characters leave nothing
        {"[1;xy", 1, "x"},
        {"[ab;title]", 2, ";title"},    // what the cut removes is not looked at
        {"[10;Archiv]", 3, ";Archiv"},  // two digits count only in the tenth
        {"[10;Archiv]", 10, "Archiv"},
        {"[7;Archiv]", 10, "Archiv"},  // a one-digit tenth header still works
        {"[10;]", 10, kUnknown},
        {"[10;", 10, kUnknown},
        {"[10;x]", 10, "x"},
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(odp::NoteHeaderTitle(c.line, c.number), c.title) << c.line << " #" << c.number;
    }
}

TEST(NoteHeaders, LongHeaderLengthIsCountedInEightBits) {
    // The brackets, digit and semicolon take 4 characters, so the result is exactly `length` long.
    // A length below 4 would wrap the unsigned subtraction.
    auto header = [](std::size_t length) { return "[1;" + std::string(length - 4, 'a') + "]"; };
    // Up to 256 characters the rule is exactly "all but three leading and the last".
    EXPECT_EQ(odp::NoteHeaderTitle(header(5), 1), "a");
    // The longest title a header can give: 256 - 1 = 255 still fits in eight bits, and 255 - 3 =
    // 252.
    EXPECT_EQ(odp::NoteHeaderTitle(header(256), 1), std::string(252, 'a'));
    EXPECT_EQ(odp::NoteHeaderTitle(header(257), 1), kUnknown);  // (256 mod 256) - 3 < 1
    EXPECT_EQ(odp::NoteHeaderTitle(header(260), 1), kUnknown);  // 259 mod 256 = 3, 3 - 3 = 0
    // 260 mod 256 = 4, and 4 - 3 = 1, so the title starts to grow again from one character.
    EXPECT_EQ(odp::NoteHeaderTitle(header(261), 1), "a");
    EXPECT_EQ(odp::NoteHeaderTitle(header(300), 1), std::string(40, 'a'));  // 299 mod 256 = 43
    // The tenth header counts its "10" as one character.
    const std::string tenth = "[10;" + std::string(252, 'b') + "]";
    // The line has 4 + 252 + 1 = 257 characters. With "10" counted as one that is 256, so the full
    // 252 remain, where an earlier header of this length would give the unknown title.
    EXPECT_EQ(odp::NoteHeaderTitle(tenth, 10), std::string(252, 'b'));
}

// Two spaces go in after a leading digit when the line has at least four characters and neither
// the second nor the third is a space. The inserted spaces break that condition themselves, which
// is why a second load leaves the line alone.
TEST(NoteLines, DigitRewriteTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"1.item", "1  .item"},
        {"2007 pl\xE1n", "2  007 pl\xE1n"},
        {"1 item", "1 item"},
        {"12 item", "12 item"},
        {"1  item", "1  item"},  // already rewritten once: never again
        {"1\t\tx", "1  \t\tx"},  // a tab is not a space
        {"123", "123"},
        {"ok", "ok"},
        {"", ""},
        {"1", "1"},
        {"9abc", "9  abc"},
        {"0000", "0  000"},
        {"a123", "a123"},
        {"[1;x]", "[1;x]"},
    };
    for (const auto& [line, stored] : cases) EXPECT_EQ(odp::RewriteNoteLine(line), stored) << line;
}

TEST(ParseNotes, SectionsAndTitlesInFileOrder) {
    // Lines ahead of the first header belong to section 0. The header numbered 7 still opens
    // section 2, because sections follow file order, and a lone "[" is enough to open section 3.
    const auto notes = odp::ParseNotes(
        "intro\r\n\r\n[1;Pr\xE1\x63\x65]\r\n1.bod\r\nab\r\n[7;N\xE1kupy]\nchl\xE9\x62\r\n[\r\n");
    EXPECT_EQ(notes.titles, (Titles{"Pr\xE1\x63\x65", "N\xE1kupy", kUnknown}));
    EXPECT_EQ(notes.sections[0], (Lines{"intro", ""}));
    EXPECT_EQ(notes.sections[1], (Lines{"1  .bod", "ab"}));
    EXPECT_EQ(notes.sections[2], (Lines{"chl\xE9\x62"}));
    EXPECT_TRUE(notes.sections[3].empty());
}

TEST(ParseNotes, EmptyFileAndFileWithoutHeadersGiveOneWholeFileEntry) {
    for (const char* text : {"", "a\r\nb\r\n", "a\nb"}) {
        const auto notes = odp::ParseNotes(text);
        EXPECT_EQ(notes.titles, Titles{kWholeFile}) << text;
        // Starts at 1 because section 0 holds all the text when no header has been met.
        for (std::size_t k = 1; k < odp::kNoteSectionCount; ++k)
            EXPECT_TRUE(notes.sections[k].empty());
    }
    EXPECT_TRUE(odp::ParseNotes("").sections[0].empty());
    EXPECT_EQ(odp::ParseNotes("a\nb").sections[0], (Lines{"a", "b"}));
}

TEST(ParseNotes, EleventhHeaderIsAnOrdinaryLineOfSectionTen) {
    std::string text;
    for (int k = 1; k <= 12; ++k)
        text += "[" + std::to_string(k) + ";t" + std::to_string(k) + "]\r\nx\r\n";
    const auto notes = odp::ParseNotes(text);
    // Stops the test here if titles are missing, since the next checks index up to the tenth.
    ASSERT_EQ(notes.titles.size(), 10u);
    EXPECT_EQ(notes.titles[8], "t9");
    EXPECT_EQ(notes.titles[9], "t10");
    EXPECT_EQ(notes.sections[10], (Lines{"x", "[11;t11]", "x", "[12;t12]", "x"}));
    // Written back, the extra headers stay in section ten.
    EXPECT_EQ(odp::ParseNotes(odp::ComposeNotes(notes.sections, notes.titles)).sections[10],
              notes.sections[10]);
}

TEST(ParseNotes, ShortLinesLoneCrAndBareLfStayInTheirLines) {
    // Only a CR directly before the LF belongs to the break: "z\r\r\n" loses one CR and keeps the
    // other. The final line counts although no break ends it.
    const auto notes = odp::ParseNotes("[1;a]\r\n1\r\n12\r\n123\r\n\r\nx\ry\r\nz\r\r\nlast");
    EXPECT_EQ(notes.sections[1], (Lines{"1", "12", "123", "", "x\ry", "z\r", "last"}));
}

TEST(ComposeNotes, SectionZeroThenRenumberedHeadersEveryLineWithCrLf) {
    odp::NoteSectionLists sections;
    sections[0] = {"intro"};
    sections[1] = {"a", ""};
    sections[3] = {"c"};
    sections[4] = {"never written: no entry"};
    // The titles decide how many sections are written. Three titles cover sections 1 to 3, so the
    // text in section 4 is dropped.
    EXPECT_EQ(odp::ComposeNotes(sections, {"N\xE1kupy", "Pr\xE1\x63\x65", "Empty"}),
              "intro\r\n[1;N\xE1kupy]\r\na\r\n\r\n[2;Pr\xE1\x63\x65]\r\n[3;Empty]\r\nc\r\n");
    // An empty entry is skipped and the numbering keeps the entry's place.
    EXPECT_EQ(odp::ComposeNotes(sections, {"", "B"}), "intro\r\n[2;B]\r\n");
    EXPECT_EQ(odp::ComposeNotes(odp::NoteSectionLists{}, {kWholeFile}),
              "[1;" + kWholeFile + "]\r\n");
}

TEST(ComposeNotes, EmptyFileSavedWithTypedTextGetsTheWholeFileHeader) {
    auto notes = odp::ParseNotes("");
    // Typed text goes into section 0, which is written ahead of the header. The next load
    // therefore finds it in section 0 again.
    notes.sections[0] = {"naps\xE1no"};
    EXPECT_EQ(odp::ComposeNotes(notes.sections, notes.titles),
              "naps\xE1no\r\n[1;Cel\xFD soubor]\r\n");
}

TEST(NotesRoundTrip, SectionsOneToTenAndTitlesSurviveASaveAndALoad) {
    odp::NoteSectionLists sections;
    Titles titles;
    for (std::size_t k = 0; k < odp::kNoteSectionCount; ++k) {
        // Each line is one that loading must not alter: "1  x" already has its spaces, and the
        // blank before the bracket keeps that line from being a header.
        sections[k] = {"line " + std::to_string(k), "", "1  x", " [not a header]", "ab"};
        if (k > 0) titles.push_back("Sekce \xE8\xED" + std::to_string(k) + " [x;y]");
    }
    // Works only in section 10. In an earlier section this line would be read back as a header and
    // shift everything after it.
    sections[10].push_back("[11;headers have run out]");
    titles[3] = std::string(252, 'U');  // the longest title a header can give
    titles[9] = std::string(252, 'T');  // and the same in the tenth header
    const std::string first = odp::ComposeNotes(sections, titles);
    const auto loaded = odp::ParseNotes(first);
    EXPECT_EQ(loaded.titles, titles);
    EXPECT_EQ(loaded.sections, sections);
    EXPECT_EQ(odp::ComposeNotes(loaded.sections, loaded.titles), first);
}

TEST(NotesRoundTrip, FirstSaveNormalisesLaterSavesChangeNothing) {
    // In fourth place "[10;Deset]" loses just "[10", so its title becomes ";Deset". Saved as
    // "[4;;Deset]", it gives the same title on the next load, so the result is stable.
    const std::string messy =
        "top\n[5;Pr\xE1\x63\x65]\n1.bod\r\n[Bez\xE8\xEDsla]\n[\n\n[10;Deset]\nz\n";
    const auto once = odp::ParseNotes(messy);
    const std::string normal = odp::ComposeNotes(once.sections, once.titles);
    EXPECT_EQ(normal,
              "top\r\n[1;Pr\xE1\x63\x65]\r\n1  .bod\r\n[2;z\xE8\xEDsla]\r\n[3;Nezn\xE1m\xFD]\r\n"
              "\r\n[4;;Deset]\r\nz\r\n");
    const auto twice = odp::ParseNotes(normal);
    EXPECT_EQ(odp::ComposeNotes(twice.sections, twice.titles), normal);
    EXPECT_EQ(twice.sections, once.sections);
    EXPECT_EQ(twice.titles, once.titles);
}

TEST(NotesRoundTrip, EveryWindows1250ByteIsKeptExactly) {
    std::string line;
    for (int b = 0; b < 256; ++b) {
        // CR and LF are left out because they would end the line or merge with its break.
        if (b != '\n' && b != '\r') line.push_back(static_cast<char>(b));
    }
    // The bytes 0x80 to 0xFF. At 128 characters they stay well below the 252 a title can hold.
    const std::string high_half = line.substr(line.size() - 128);
    const std::string text = "x" + line + "\r\n[1;" + high_half + "]\r\n" + line + "\r\n";
    const auto notes = odp::ParseNotes(text);
    EXPECT_EQ(notes.titles[0], high_half);
    EXPECT_EQ(odp::ComposeNotes(notes.sections, notes.titles), text);
}

// A break ends a line rather than opening a new one: "a\n" is one line and "\n" is one empty line.
TEST(EditorText, SplitAtCrLfCrOrLfAndJoinGivesTheLinesBack) {
    EXPECT_EQ(odp::SplitEditorText(""), Lines{});
    EXPECT_EQ(odp::SplitEditorText("a"), Lines{"a"});
    EXPECT_EQ(odp::SplitEditorText("a\n"), Lines{"a"});
    EXPECT_EQ(odp::SplitEditorText("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(odp::SplitEditorText("a\n\n"), (Lines{"a", ""}));
    EXPECT_EQ(odp::SplitEditorText("\n"), Lines{""});
    EXPECT_EQ(odp::SplitEditorText("\r\r\n"), (Lines{"", ""}));
    // No lines and one empty line must join to different texts, or splitting could not tell them
    // apart.
    for (const Lines& lines : {Lines{}, Lines{""}, Lines{"a", ""}, Lines{"", "", "b"}}) {
        EXPECT_EQ(odp::SplitEditorText(odp::JoinEditorLines(lines)), lines);
    }
}

using NotesFileTest = odp::testing::TempDirTest;

TEST_F(NotesFileTest, FailingWriteLeavesThePreviousFileAndNoTemporaryBehind) {
    const std::string before = "old\r\n[1;Star\xE9]\r\nkeep me\r\n";
    odp::NoteSectionLists sections;
    // Far longer than the 4096 bytes let through by the first fault, so that write fails with part
    // of the text already out.
    sections[1] = {std::string(100000, 'n')};
    // One fault for each stage of a save, up to the rename that would replace the old file.
    const odp::testing::WriteFault faults[] = {
        {"write", "", 0, ENOSPC, 4096},  // the disk fills up after 4 KB
        {"sync", "", 0, EIO},
        {"close", "", 0, EIO},
        {"rename", "", 0, EXDEV},
    };
    for (const auto& fault : faults) {
        // Restores the old file before each fault, so that one round cannot affect the next.
        Put("aktualne.txt", before);
        odp::testing::FaultyWriteOps ops({fault});
        EXPECT_THROW(odp::SaveNotesFile(Path("aktualne.txt"), sections, {"Nov\xE9"}, ops),
                     odp::FileError);
        EXPECT_EQ(Get("aktualne.txt"), before) << fault.op;
        // The notes file must be the only name left in the folder; a leftover temporary would make
        // it two.
        EXPECT_EQ(Names().size(), 1u) << fault.op;
    }
    // The same save without faults succeeds, which shows that the failures above came from the
    // injected faults and not from the notes themselves.
    odp::SaveNotesFile(Path("aktualne.txt"), sections, {"Nov\xE9"});
    EXPECT_EQ(Get("aktualne.txt"), "[1;Nov\xE9]\r\n" + sections[1][0] + "\r\n");
}

}  // namespace
