// The report window's commands and the count of unauthorised exits.
#include "gui/Unit6.h"
#include "gui/Unit6a.h"

void TForm1::HistorieClick() {}
void TForm1::Statistika2Click() {}
void TForm1::Help1Click() {}
void TForm1::NepovoleneClick() {}
