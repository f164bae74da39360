// The diary at start and at exit: last-run file, statistics log, start-up texts and gauge.
#include "gui/Unit6.h"
#include "gui/widgets.h"

void TForm1::LoadRecords(Memo*) {}
bool TForm1::IsFirstRunToday() { return true; }
void TForm1::RecordRun(int32_t) {}
void TForm1::ShowStartupTexts() {}
void TForm1::ShowHourReminder() {}
void TForm1::ShowRunHoursGauge() {}
void TForm1::GreyFirstRunOfDay() {}
