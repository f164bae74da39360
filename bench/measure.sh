# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell benchmarks as `source measure.sh BUILD_DIR IDLE_SECONDS`: starts a
# display with a window manager and a data directory for a break of the default length, and
# gives `measure`, which runs one program the way a person starts it and measures it from
# its first paint, plus medians and ratios of the figures.

# Measuring starts 12 s after the first paint and must end before the 120 s break does.
(( $2 >= 1 && $2 <= 100 )) || { echo "IDLE_SECONDS must be 1 to 100" >&2; exit 2; }
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh" "$1/odpocnik"
start_display
cp "$(dirname "${BASH_SOURCE[0]}")"/../data/* "$DATA/" 2>/dev/null || true
: >> "$DATA/odpocnik.dat"; : >> "$DATA/statistika.odn"; : >> "$DATA/aktualne.txt"
write_settings '[Limity]' 'prestavka=120'

cpu_ns() {  # CPU time of every thread of the process, with nanosecond resolution
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'
}

# measure SECONDS PROGRAM [ARGS...]: prints "startup_ms rss_kb first_notice_ms cpu_ms_per_min".
# Start-up runs from the process start to the first paint; resident memory is taken two
# seconds after that. The tenth tick brings the first notice and stretches the window over
# the screen once per run: the ten seconds around it are measured apart, and what they cost
# beyond ten ordinary seconds is first_notice_ms. The CPU per minute is that of the SECONDS
# of counting that follow.
measure() {
  local idle="$1" log="$WORK/measure.log" t0 shown rss pid c0 c1 c2
  shift
  : > "$log"
  t0=$(date +%s%N)
  (cd "$WORK" && exec env ODPOCNIK_REPORT_SHOWN=1 LANG=cs_CZ.UTF-8 "$@" 2>"$log" >/dev/null) &
  pid=$!
  wait_until "grep -q shown_ns '$log'" 20 || { kill $pid 2>/dev/null || true; echo "NA NA NA NA"; return; }
  shown=$(sed -n 's/.*shown_ns=\([0-9]*\).*/\1/p' "$log" | head -n1)
  sleep 2  # let start-up work that was deferred past the first paint finish
  rss=$(awk '/^VmRSS:/ {print $2}' /proc/$pid/status)
  c0=$(cpu_ns $pid)
  sleep 10
  c1=$(cpu_ns $pid)
  sleep "$idle"
  c2=$(cpu_ns $pid)
  kill $pid; wait $pid 2>/dev/null || true
  echo "$(( (shown - t0) / 1000000 )) $rss $(( ((c1 - c0) - (c2 - c1) * 10 / idle) / 1000000 ))" \
       "$(( (c2 - c1) * 60 / idle / 1000000 ))"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
