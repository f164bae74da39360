#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every figure the benchmarks give, each beside its goal: start-up, memory and CPU while
# counting against a bare Qt window; what a second of counting repaints; the report window
# on diaries of 10, 50 and 100 years; memory and CPU with the music playing, and the time
# from Play to the first sound; a scheduled start's look at the session. Run it when the
# machine is quiet; note the load.
# Usage: bench/all.sh BUILD_DIR [RUNS] [IDLE_SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; here="$(cd "$(dirname "$0")" && pwd)"
echo "== Start-up, memory, CPU while counting"
bash "$here/startup_and_idle.sh" "$build" "${2:-5}" "${3:-30}"
echo "== Start-up beside the bare window: bare display and desktop-like session"
bash "$here/startup_desktop.sh" "$build" 7
echo "== What a second of counting repaints (one run)"
# A display started right after another one closed sometimes refuses the window manager:
# try again a moment later.
for attempt in 1 2 3; do
  ( source "$here/../tests/e2e/lib.sh" "$build/odpocnik"; start_display
    "$build/bench/bench_tick" 20 2>&1 | grep -v "XDG_RUNTIME_DIR\|This plugin" ) && break
  sleep 2
done
echo "== Memory of a stretched break on two monitors, covers on and off"
bash "$here/covers_memory.sh" "$build" "${2:-3}"
echo "== Report window"
"$build/bench/bench_report" 2>&1 | grep -v "XDG_RUNTIME_DIR\|This plugin"
echo "== Memory and CPU with the music playing"
bash "$here/music_playing.sh" "$build" "${2:-3}" "${3:-30}"
echo "== A scheduled start's look at the session: all answering, one service hung, long lists, many open files"
/usr/bin/python3 "$here/scheduled_look.py" "$build" 20
echo "== A scheduled start through its warning: memory, CPU, libraries"
bash "$here/scheduled_warning.sh" "$build" "${2:-3}" 20
