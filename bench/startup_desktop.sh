#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the program beside a bare Qt window, in two sessions, each beside the
# goal: the bare display of the other benchmarks (Xvfb and openbox, no bus: start to the
# first paint, as startup_and_idle.sh measures it) and a session like a desktop's
# (desktop_session.sh: buses, tray and accessibility bus running), where the figure is what
# a person waits for: process start to the first viewable window that the window manager
# manages with the program's _NET_WM_PID. One warm-up start of each, then RUNS starts of
# each, alternating, so a change of load touches both alike; medians.
# Usage: bench/startup_desktop.sh BUILD_DIR [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-7}"; here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/e2e/lib.sh" "$build/odpocnik"
source "$here/desktop_session.sh"
cp "$here"/../data/* "$DATA/" 2>/dev/null || true
: >> "$DATA/odpocnik.dat"; : >> "$DATA/statistika.odn"; : >> "$DATA/aktualne.txt"
write_settings '[Limity]' 'prestavka=120'
GOAL=1.10
SETTLE=0.3  # seconds between one start's end and the next start

# start_once PROGRAM: prints "window_ms paint_ms cpu_ms" of one start (cpu_ms: the CPU time
# of all its threads until the window was there), the program ended after it.
start_once() {
  local log="$WORK/start.log" line pid start shown window paint=NA cpu
  line=$(cd "$WORK" && env ODPOCNIK_REPORT_SHOWN=1 LANG=cs_CZ.UTF-8 \
         "$build/bench/first_window" "$log" 20 "$@") || true
  pid=$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$line")
  start=$(sed -n 's/.*start_ns=\([0-9]*\).*/\1/p' <<<"$line")
  window=$(sed -n 's/.*window_ms=\([0-9.NA]*\).*/\1/p' <<<"$line")
  cpu=$(sed -n 's/.*cpu_ms=\([0-9.]*\).*/\1/p' <<<"$line")
  if wait_until "grep -q shown_ns '$log'" 10; then
    shown=$(sed -n 's/.*shown_ns=\([0-9]*\).*/\1/p' "$log" | head -n1)
    paint=$(awk -v a="$shown" -v b="$start" 'BEGIN {printf "%.1f", (a - b) / 1e6}')
  fi
  # Where the start had come at each phase it reports: "NAME|wall ms|CPU ms".
  sed -n 's/^phase=\(.*\) cpu_ns=\([0-9]*\) real_ns=\([0-9]*\)$/\1 \2 \3/p' "$log" \
    | awk -v b="$start" '{r = $NF; c = $(NF - 1); $NF = ""; $(NF - 1) = ""; sub(/ +$/, "");
                          printf "%s|%.1f|%.1f\n", $0, (r - b) / 1e6, c / 1e6}' >> "$PHASES"
  [[ -n "$pid" ]] && { kill "$pid" 2>/dev/null || true; wait_until "! kill -0 $pid 2>/dev/null" 5 || kill -9 "$pid" 2>/dev/null || true; }
  # The window manager, the X server and the accessibility registry still tidy up after the
  # window just closed: the next start does not run beside that clean-up.
  sleep "$SETTLE"
  echo "${window:-NA} $paint ${cpu:-NA}"
}

median() { grep -v NA | sort -n | awk '{a[NR]=$1} END {print (NR == 0 ? "NA" : NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
phase_median() {  # WHO PHASE COLUMN: median of a column of the phase lines
  { grep "^$2|" "$WORK/$1.phases" || true; } | cut -d'|' -f"$3" | median
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

# session NAME COLUMN: RUNS starts of each after a warm-up; the figure is column 1 (window)
# or 2 (first paint). Prints it beside the goal, and the other figures for reference.
session() {
  local name="$1" column="$2" i c odp bare
  : > "$WORK/odp.txt"; : > "$WORK/bare.txt"; : > "$WORK/odp.phases"; : > "$WORK/bare.phases"
  PHASES=/dev/null start_once "$PROGRAM" >/dev/null
  PHASES=/dev/null start_once "$build/bench/bare_window" >/dev/null
  for i in $(seq 1 "$runs"); do
    PHASES="$WORK/odp.phases" start_once "$PROGRAM" >> "$WORK/odp.txt"
    PHASES="$WORK/bare.phases" start_once "$build/bench/bare_window" >> "$WORK/bare.txt"
  done
  odp_ms=$(cut -d' ' -f"$column" "$WORK/odp.txt" | median)
  bare_ms=$(cut -d' ' -f"$column" "$WORK/bare.txt" | median)
  printf '%-44s odpocnik %6s ms   bare window %6s ms   %s x   goal <= %s\n' "$name" \
    "$odp_ms" "$bare_ms" "$(ratio "$odp_ms" "$bare_ms")" "$GOAL"
  for c in 1 2 3; do
    odp=$(cut -d' ' -f"$c" "$WORK/odp.txt" | median); bare=$(cut -d' ' -f"$c" "$WORK/bare.txt" | median)
    printf '    %-40s odpocnik %6s ms   bare window %6s ms   %s x\n' \
      "$(sed -n "${c}p" <<<$'to the managed window\nto the first paint\nCPU until the managed window')" \
      "$odp" "$bare" "$(ratio "$odp" "$bare")"
  done
  # The phases each reports: medians of the wall and CPU time since the process start.
  local phase
  for phase in main application settings "window built" shown "first paint"; do
    printf '      %-38s odpocnik %6s ms (CPU %6s)   bare window %6s ms (CPU %6s)\n' \
      "at \"$phase\"" "$(phase_median odp "$phase" 2)" "$(phase_median odp "$phase" 3)" \
      "$(phase_median bare "$phase" 2)" "$(phase_median bare "$phase" 3)"
  done
  if [[ -n "${ODP_BENCH_VERBOSE:-}" ]]; then
    echo "    odpocnik (window paint cpu): $(tr '\n' ',' < "$WORK/odp.txt")"
    echo "    bare     (window paint cpu): $(tr '\n' ',' < "$WORK/bare.txt")"
  fi
}

end_session() {  # ends what the session started, newest first
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  PIDS=()
}

echo "medians of $runs starts each after a warm-up; load $(cut -d' ' -f1-3 /proc/loadavg)"
(
  # A subshell does not run the work folder's cleanup: it ends its own display however it ends.
  trap end_session EXIT
  unset DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  start_display
  session "bare display, start to first paint" 2
)
start_desktop_session
session "desktop-like session, start to managed window" 1
