#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a second of counting costs any Qt widgets window, part by part: the bare window with
# its one-second timer alone, then changing its caption, a label, both, and all three with a
# bar (the yardstick of startup_and_idle.sh), beside the program. CPU per minute of counting
# (bench/measure.sh), medians of several runs under Xvfb with openbox, each part also as its
# cost above the timer alone.
# Usage: bench/tick_floor.sh BUILD_DIR [RUNS] [IDLE_SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-3}"; idle="${3:-20}"
source "$(dirname "$0")/measure.sh" "$build" "$idle"

parts=(none title label title,label title,label,bar)
for _ in $(seq 1 "$runs"); do
  for part in "${parts[@]}"; do
    measure "$idle" "$build/bench/bare_window" "$part" | cut -d' ' -f4 >> "$WORK/cpu.bare.$part"
  done
  measure "$idle" "$PROGRAM" | cut -d' ' -f4 >> "$WORK/cpu.odpocnik"
done
timer=$(median < "$WORK/cpu.bare.none")
for part in "${parts[@]}"; do
  cpu=$(median < "$WORK/cpu.bare.$part")
  printf 'bare window, %-16s %4s ms/min   %4s above the timer alone\n' "$part" "$cpu" \
    "$(( ${cpu%.*} - ${timer%.*} ))"
done
cpu=$(median < "$WORK/cpu.odpocnik")
printf 'odpocnik                      %4s ms/min   %4s above the timer alone\n' "$cpu" \
  "$(( ${cpu%.*} - ${timer%.*} ))"
echo "medians of $runs runs each, ${idle} s of counting; load $(cut -d' ' -f1-3 /proc/loadavg)"
