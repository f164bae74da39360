#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A scheduled start with another application's full-screen window in front: no break while
# the window is there, the break once it has closed; and a window that stays gets the break
# after the longest wait all the same. The program shares the window manager's session bus
# (mutter offers its idle monitor there) and reaches no system bus.
source "$(dirname "$0")/lib.sh"
[[ -x "${ODP_FULLSCREEN_WINDOW:-}" ]] || fail "ODP_FULLSCREEN_WINDOW names no program"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-system-bus"
start_session_bus
start_display
empty_data_folder

HELPER_PID=""
start_fullscreen_window() {  # state | cover
  "$ODP_FULLSCREEN_WINDOW" "$1" >>"$WORK/helper.log" 2>&1 &
  HELPER_PID=$!
  PIDS+=($HELPER_PID)
  local w
  wait_until '[[ -n "$(xdotool search --onlyvisible --pid "$HELPER_PID" 2>/dev/null)" ]]' 15 \
    || fail "the full-screen window did not appear"
  w=$(xdotool search --onlyvisible --pid "$HELPER_PID" 2>/dev/null | head -n 1)
  focus "$w"
  wait_until '[[ "$(active_window)" == "$w" ]]' 10 || fail "the full-screen window has no focus"
  read -r _ _ width height < <(outer_geometry "$w")
  [[ "$width $height" == "1280 800" ]] || fail "the $1 window is ${width}x$height"
}

step "a window in the full-screen state holds the break back until it closes"
# A long break: the idle time a fresh display counts must not pass for someone away.
write_settings '[Limity]' 'prestavka=3600' '[Rozvrh]' 'nejdelsi_cekani=600' 'upozorneni=0'
start_fullscreen_window state
start_program --podle-rozvrhu
wait_until 'log_has "vpředu je celoobrazovkové okno"' 15 || fail "the start did not wait"
log_has "celá obrazovka: ano" || fail "the full screen was not seen"
program_running || fail "the program ended while waiting"
[[ -z "$(main_window)" ]] || fail "the break window came over the full-screen window"
[[ ! -s "$DATA/odpocnik.dat" ]] || fail "the waiting start wrote the last-run file"
kill "$HELPER_PID"
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "no break after the full-screen window closed"
log_has "přestávka začíná" || fail "the log does not say the break starts"
grep -F "přestávka začíná" "$WORK/program.log" | grep -qF "celá obrazovka: ne" \
  || fail "the break started with the full-screen window still seen"
echo "sources ($ODP_WM): $(sed -n 's/.*zdroje: \(.*\))$/\1/p' "$WORK/program.log" | sort -u | tr '\n' ';')"
kill "$PROGRAM_PID"
wait_until '! program_running' 10 || fail "the program did not end on SIGTERM"

step "an undecorated window over the screen counts too; the wait has an end"
: > "$WORK/program.log"
write_settings '[Limity]' 'prestavka=3600' '[Rozvrh]' 'nejdelsi_cekani=1' 'upozorneni=0'
start_fullscreen_window cover
start_program --podle-rozvrhu
wait_until 'log_has "vpředu je celoobrazovkové okno"' 15 || fail "the start did not wait"
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "no break after the longest wait"
grep -F "přestávka začíná" "$WORK/program.log" | grep -qF "celá obrazovka: ano" \
  || fail "the break did not start with the window still in front"
echo "PASS"
