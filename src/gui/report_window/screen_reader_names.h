// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names and descriptions a screen reader is told of the report window's controls.
#include "gui/window_layer.h"

class ChartPage;
class TForm3;

void NameReportWindow(TForm3& window);
void NameChartPage(ChartPage& page);
