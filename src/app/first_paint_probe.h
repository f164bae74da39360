// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the start-up benchmark: prints the wall-clock time of the window's first paint and
// the resident memory then, when ODPOCNIK_REPORT_SHOWN is set. Costs nothing otherwise, and
// a build without the benchmarks has no probe at all.
#include "app/app_layer.h"

class QWidget;

#ifdef ODP_BENCH_HOOKS
void ReportFirstPaintWhenAsked(QWidget* window);
// Also for the benchmark: prints how far start-up has come ("phase=NAME"), with the
// process's CPU time and the wall-clock time, when ODPOCNIK_REPORT_SHOWN is set.
void ReportStartupPhase(const char* name);
#else
inline void ReportFirstPaintWhenAsked(QWidget*) {}
inline void ReportStartupPhase(const char*) {}
#endif
