#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of a break on two monitors (RandR monitors of one wide screen), before the
# stretch and once the first notice has covered the other monitor, with the covers on and
# off (zakryt_obrazovky). Medians of RUNS runs, in KiB.
# Usage: bench/covers_memory.sh BUILD_DIR [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-3}"
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/odpocnik"
two_monitors() {
  xrandr --setmonitor left 1280/339x800/212+0+0 screen >/dev/null
  xrandr --setmonitor right 1024/270x768/203+1280+0 none >/dev/null
}
start_display 2304x800 two_monitors
xdotool mousemove 400 300
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
rss() { awk '/^VmRSS:/ {print $2}' /proc/"$1"/status; }
covers_shown() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    [[ "$(title_of "$w")" == "Přestávka" ]] && return 0
  done
  return 1
}
for setting in 1 0; do
  before=(); after=()
  for ((run = 0; run < runs; run++)); do
    write_settings '[Limity]' 'prestavka=120' "zakryt_obrazovky=$setting"
    : > "$DATA/odpocnik.dat"; : > "$DATA/statistika.odn"; : > "$DATA/aktualne.txt"
    start_program
    wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
    win=$(main_window)
    sleep 3  # past the deferred start-up work, before the tenth tick
    before+=("$(rss "$PROGRAM_PID")")
    wait_until '[[ "$(title_of "$win")" == *"zbývá: 01:50 min" ]]' 15 || fail "no tenth tick"
    if [[ $setting == 1 ]]; then wait_until covers_shown 5 || fail "no cover"; fi
    sleep 2  # the covers painted
    after+=("$(rss "$PROGRAM_PID")")
    kill "$PROGRAM_PID"; wait "$PROGRAM_PID" 2>/dev/null || true
  done
  b=$(printf '%s\n' "${before[@]}" | median); a=$(printf '%s\n' "${after[@]}" | median)
  echo "zakryt_obrazovky=$setting: rss_before_stretch_kb=$b rss_stretched_kb=$a growth_kb=$((a - b))"
done
