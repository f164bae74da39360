// The notes page: sections of the notes file, switching between them and saving.
#include "gui/Unit6.h"

void TForm1::LoadNotes(QComboBox*) {}
bool TForm1::SaveNotes(QPlainTextEdit*, QComboBox*) { return true; }
void TForm1::ShowNotesAtStart() {}
void TForm1::ComboPoznChange() {}
void TForm1::Uloitpoznmky1Click() {}
void TForm1::FormDestroy() {}
