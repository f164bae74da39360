#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time, resident memory after start and CPU per minute of counting, for the
# program and for a bare Qt window, as medians of several runs under Xvfb with openbox, each
# beside its goal. Start-up runs from the process start to the first paint of the window;
# resident memory is taken two seconds after that; CPU is summed over all the threads with
# nanosecond resolution (bench/measure.sh). The break has its default length, so the bar
# grows as in a real break; the once-per-run cost of the first notice is shown on its own.
# Usage: bench/startup_and_idle.sh BUILD_DIR [RUNS] [IDLE_SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-5}"; idle="${3:-30}"
source "$(dirname "$0")/measure.sh" "$build" "$idle"

# The two alternate, so a change of load on the machine touches both alike.
: > "$WORK/odpocnik.txt"; : > "$WORK/bare_window.txt"
for _ in $(seq 1 "$runs"); do
  measure "$idle" "$PROGRAM" >> "$WORK/odpocnik.txt"
  measure "$idle" "$build/bench/bare_window" >> "$WORK/bare_window.txt"
done
declare -A figure
for name in odpocnik bare_window; do
  for column in 1 2 3 4; do
    figure[$name.$column]=$(cut -d' ' -f$column "$WORK/$name.txt" | median)
  done
  printf '%-12s start %5s ms   rss %6s kB   cpu %4s ms/min   first notice %4s ms\n' "$name" \
    "${figure[$name.1]}" "${figure[$name.2]}" "${figure[$name.4]}" "${figure[$name.3]}"
done
echo "medians of $runs runs each, ${idle} s of counting; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'start-up      %5s x the bare window   goal <= 1.20\n' \
  "$(ratio "${figure[odpocnik.1]}" "${figure[bare_window.1]}")"
printf 'memory        %5s x the bare window   (no new goal)\n' \
  "$(ratio "${figure[odpocnik.2]}" "${figure[bare_window.2]}")"
printf 'CPU counting  %5s x the bare window   goal <= 0.50\n' \
  "$(ratio "${figure[odpocnik.4]}" "${figure[bare_window.4]}")"
# Over a whole default break the first notice adds its cost once to two minutes of counting.
printf 'CPU of a whole 2-minute break, first notice included: %s ms/min\n' \
  "$(awk -v c="${figure[odpocnik.4]}" -v f="${figure[odpocnik.3]}" 'BEGIN {printf "%.0f", c + f / 2}')"
