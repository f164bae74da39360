// The tip and the quotation drawn at random from their files.
#include "gui/Unit6.h"

void TForm1::ShowTipAndQuoteAtStart() {}
void TForm1::DalsiTip() {}
void TForm1::DalsiCitat() {}
