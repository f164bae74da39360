#!/usr/bin/env bash
# Start-up time, resident memory after start and CPU per minute of counting, for the
# program and for a bare Qt window (resident memory two seconds after the first paint), as medians of several runs under Xvfb with openbox.
# Usage: bench/startup_and_idle.sh BUILD_DIR [RUNS] [IDLE_SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-5}"; idle="${3:-30}"
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/odpocnik"
start_display
cp "$(dirname "$0")"/../data/* "$DATA/" 2>/dev/null || true
: >> "$DATA/odpocnik.dat"; : >> "$DATA/statistika.odn"; : >> "$DATA/aktualne.txt"
write_settings '[Limity]' 'prestavka=100000'
hz=$(getconf CLK_TCK)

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
  c0=$(awk '{print $14+$15}' /proc/$pid/stat)
  sleep "$idle"
  c1=$(awk '{print $14+$15}' /proc/$pid/stat)
  kill $pid; wait $pid 2>/dev/null || true
  echo "$(( (shown - t0) / 1000000 )) $rss $(( (c1 - c0) * 1000 / hz * 60 / idle ))"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

for name in odpocnik bare_window; do
  bin="$build/bench/$name"; [[ $name == odpocnik ]] && bin="$PROGRAM"
  : > "$WORK/$name.txt"
  for _ in $(seq 1 "$runs"); do measure "$bin" >> "$WORK/$name.txt"; done
  printf '%-12s start %5s ms   rss %6s kB   cpu %4s ms/min   (medians of %s runs)\n' "$name" \
    "$(cut -d' ' -f1 "$WORK/$name.txt" | median)" "$(cut -d' ' -f2 "$WORK/$name.txt" | median)" \
    "$(cut -d' ' -f3 "$WORK/$name.txt" | median)" "$runs"
done
