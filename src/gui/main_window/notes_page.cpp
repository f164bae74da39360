// SPDX-License-Identifier: GPL-3.0-or-later
// The notes page: sections of the notes file, switching between them and saving.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/notes.h"
#include "gui/main_window/Unit6.h"
#include "gui/widgets/text_convert.h"
#include "platform/platform.h"

namespace {

// The editor's text with LF for its line breaks. toPlainText() would also turn no-break
// spaces into plain ones, and windows-1250 holds those. What the editor lets in is
// windows-1250 already (NotesEditor), so the conversion replaces nothing.
QString EditorText(const QPlainTextEdit* editor) {
    QString text = editor->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return text;
}

odp::NoteLines EditorLines(const QPlainTextEdit* editor) {
    return odp::SplitEditorText(ToCp1250(EditorText(editor)));
}

void FillEditor(QPlainTextEdit* editor, const odp::NoteLines& lines) {
    editor->setPlainText(FromCp1250(odp::JoinEditorLines(lines)));
}

// Shows the lines again without sending the user back to the top of a long section.
void RefillEditor(QPlainTextEdit* editor, const odp::NoteLines& lines) {
    const int position = editor->textCursor().position();
    const int scrolled = editor->verticalScrollBar()->value();
    FillEditor(editor, lines);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(std::clamp(position, 0, editor->document()->characterCount() - 1));
    editor->setTextCursor(cursor);
    editor->verticalScrollBar()->setValue(scrolled);
}

// Typing into the combo's edit field leaves no entry selected, so the change shows the
// text before the first header.
void DeselectWhileTyping(QComboBox* combo) {
    if (combo->currentIndex() == -1) return;
    QLineEdit* edit = combo->lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
    edit->setText(typed);
    edit->setCursorPosition(cursor);
}

}  // namespace

// Reads the notes file at start; the page shows them once it is built (FillNotesPage).
void TForm1::ShowNotesAtStart() {
    try {
        odp::ParsedNotes notes =
            odp::ParseNotes(odp::ReadFile(state.DataDir + odp::kNotesFileName));
        state.NoteSections = std::move(notes.sections);
        deferred_.note_titles.clear();
        for (const std::string& title : notes.titles)
            deferred_.note_titles.append(FromCp1250(title));
    } catch (const odp::FileError&) {
        // A file read only in part is not taken: saving it back would cut it short.
        state.NoteSections.reset();
        platform_.ShowMessage(this, QStringLiteral("Chyba při načítání poznámek!"));
    }
    if (state.NoteSections) state.NoteSection = (*state.NoteSections)[1].empty() ? 0 : 1;
    deferred_.notes_shown = true;
    // Pages built before this step would keep an empty editor, which the exit saves over
    // the notes.
    if (deferred_.pages_built) FillNotesPage();
}

void TForm1::ConnectNotesPage() {
    connect(ComboPozn, &QComboBox::activated, this, &TForm1::ComboPoznChange);
    connect(ComboPozn->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!state.NoteSections) return;  // unavailable: nothing to switch
        DeselectWhileTyping(ComboPozn);
        ComboPoznChange();
    });
}

void TForm1::FillNotesPage() {
    FillEditor(MAktualne, {});
    if (!state.NoteSections) {
        MAktualne->setPlainText(
            QStringLiteral("Poznámky nejsou dostupné. Soubor aktualne.txt nenalezen."));
        return;
    }
    {
        const QSignalBlocker blocker(ComboPozn);
        ComboPozn->clear();
        ComboPozn->addItems(deferred_.note_titles);
        ComboPozn->setCurrentIndex(-1);
        ComboPozn->setEditText(QStringLiteral(" - - - vyberte - - - "));
        ComboPozn->lineEdit()->setCursorPosition(0);  // a narrow combo shows the text's start
    }
    FillEditor(MAktualne, (*state.NoteSections)[state.NoteSection]);
    // The label names the first entry even when the text before the first header is shown.
    LPoznPopis->setText(QStringLiteral("Sekce: ") + ComboPozn->itemText(0));
}

void TForm1::ComboPoznChange() {
    if (!state.NoteSections) return;
    odp::NoteSectionLists& sections = *state.NoteSections;
    sections[state.NoteSection] = EditorLines(MAktualne);
    const int index = ComboPozn->currentIndex();
    state.NoteSection = static_cast<uint8_t>(index + 1);
    if (state.NoteSection >= sections.size()) state.NoteSection = 0;
    FillEditor(MAktualne, sections[state.NoteSection]);
    LPoznPopis->setText(QStringLiteral("Sekce: ") +
                        (index >= 0 ? ComboPozn->itemText(index) : QString()));
}

bool TForm1::SaveNotes(QPlainTextEdit* editor, QComboBox* sections) {
    const QString failed = QStringLiteral("Chyba při ukládání poznámek.");
    if (!state.NoteSections) {
        platform_.ShowMessage(this, failed);
        return false;
    }
    odp::NoteSectionLists& lists = *state.NoteSections;
    lists[state.NoteSection] = EditorLines(editor);
    bool saved = true;
    try {
        std::vector<std::string> titles;
        titles.reserve(static_cast<std::size_t>(sections->count()));
        for (int i = 0; i < sections->count(); ++i)
            titles.push_back(ToCp1250(sections->itemText(i)));
        odp::SaveNotesFile(state.DataDir + odp::kNotesFileName, lists, titles);
    } catch (const odp::FileError&) {
        saved = false;  // the old file is untouched and every section stays in memory
    }
    RefillEditor(editor, lists[state.NoteSection]);
    if (!saved) platform_.ShowMessage(this, failed);
    return saved;
}

void TForm1::Uloitpoznmky1Click() {
    BuildDeferredPages();
    if (SaveNotes(MAktualne, ComboPozn)) {
        platform_.ShowMessage(this, QStringLiteral("Poznámky uloženy."));
    }
}
