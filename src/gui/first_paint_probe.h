// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the start-up benchmark: prints the wall-clock time of the window's first paint and
// the resident memory then, when ODPOCNIK_REPORT_SHOWN is set. Costs nothing otherwise, and
// a build without the benchmarks has no probe at all.
class QWidget;

#ifdef ODP_BENCH_HOOKS
void ReportFirstPaintWhenAsked(QWidget* window);
#else
inline void ReportFirstPaintWhenAsked(QWidget*) {}
#endif
