#!/usr/bin/env bash
# Start-up time, resident memory after start and CPU per minute of counting, for the
# program and for a bare Qt window, as medians of several runs under Xvfb with openbox, each
# beside its goal. Start-up runs from the process start to the first paint of the window;
# resident memory is taken two seconds after that; CPU is summed over all the threads with
# nanosecond resolution.
# Usage: bench/startup_and_idle.sh BUILD_DIR [RUNS] [IDLE_SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-5}"; idle="${3:-30}"
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/odpocnik"
start_display
cp "$(dirname "$0")"/../data/* "$DATA/" 2>/dev/null || true
: >> "$DATA/odpocnik.dat"; : >> "$DATA/statistika.odn"; : >> "$DATA/aktualne.txt"
write_settings '[Limity]' 'prestavka=100000'

cpu_ns() {  # CPU time of every thread of the process
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'
}

measure() {  # prints "startup_ms rss_kb cpu_ms_per_min"
  local bin="$1" log="$WORK/measure.log" t0 shown rss pid c0 c1
  : > "$log"
  t0=$(date +%s%N)
  (cd "$WORK" && exec env ODPOCNIK_REPORT_SHOWN=1 LANG=cs_CZ.UTF-8 "$bin" 2>"$log" >/dev/null) &
  pid=$!
  wait_until "grep -q shown_ns '$log'" 20 || { kill $pid; echo "NA NA NA"; return; }
  shown=$(sed -n 's/.*shown_ns=\([0-9]*\).*/\1/p' "$log" | head -n1)
  sleep 2  # let start-up work that was deferred past the first paint finish
  rss=$(awk '/^VmRSS:/ {print $2}' /proc/$pid/status)
  c0=$(cpu_ns $pid)
  sleep "$idle"
  c1=$(cpu_ns $pid)
  kill $pid; wait $pid 2>/dev/null || true
  echo "$(( (shown - t0) / 1000000 )) $rss $(( (c1 - c0) * 60 / idle / 1000000 ))"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

# The two alternate, so a change of load on the machine touches both alike.
: > "$WORK/odpocnik.txt"; : > "$WORK/bare_window.txt"
for _ in $(seq 1 "$runs"); do
  measure "$PROGRAM" >> "$WORK/odpocnik.txt"
  measure "$build/bench/bare_window" >> "$WORK/bare_window.txt"
done
declare -A figure
for name in odpocnik bare_window; do
  for column in 1 2 3; do
    figure[$name.$column]=$(cut -d' ' -f$column "$WORK/$name.txt" | median)
  done
  printf '%-12s start %5s ms   rss %6s kB   cpu %4s ms/min\n' "$name" \
    "${figure[$name.1]}" "${figure[$name.2]}" "${figure[$name.3]}"
done
echo "medians of $runs runs each, ${idle} s of counting; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'start-up      %5s x the bare window   goal <= 1.20\n' \
  "$(ratio "${figure[odpocnik.1]}" "${figure[bare_window.1]}")"
printf 'memory        %5s x the bare window   (no new goal)\n' \
  "$(ratio "${figure[odpocnik.2]}" "${figure[bare_window.2]}")"
printf 'CPU counting  %5s x the bare window   goal <= 0.50\n' \
  "$(ratio "${figure[odpocnik.3]}" "${figure[bare_window.3]}")"
