#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sound helper that never answers stops nothing: the break counts down to its end (where
# the end sound goes to the helper), Alt+F4 records the run, and the program ends at once,
# taking the helper with it.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/odpocnik-sound" <<'HELPER'
#!/bin/sh
exec sleep 600
HELPER
chmod +x "$WORK/odpocnik-sound"
start_display
write_settings '[Limity]' 'prestavka=2'
empty_data_folder
cp "$(dirname "$0")/../../data/konec.wav" "$DATA/"
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá: 00:00 min" ]]' 10 \
  || fail "the countdown did not reach 00:00: $(title_of "$win")"
helper_pid() { pgrep -P "$PROGRAM_PID" -x sleep | head -n 1; }
wait_until '[[ -n "$(helper_pid)" ]]' 10 || fail "the end sound did not start the helper"
helper=$(helper_pid)
focus "$win"
press alt+F4
confirm_message
# The program waits for nothing: it is gone well within the second it may take.
wait_until '! program_running' 2 || fail "the program did not end promptly after Alt+F4"
gone() { [[ "$(ps -o stat= -p "$helper" 2>/dev/null)" != [^Z]* ]]; }
wait_until gone 2 || fail "the helper outlived the program: $(ps -o pid,stat,args -p "$helper")"
[[ "$(cat "$DATA/odpocnik.dat")" == [0-9][0-9][0-9][0-9]00 ]] \
  || fail "not recorded as an unauthorised exit: '$(cat "$DATA/odpocnik.dat")'"
echo "PASS"
