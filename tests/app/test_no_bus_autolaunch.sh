#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings window and a break with no session bus in the environment: the program says
# there is no service manager and starts no bus of its own (libdbus would, through X11):
# nothing appears in the home folder, and no process of the test's user outlives it.
source "$(dirname "$0")/../e2e/lib.sh"
unset DBUS_SESSION_BUS_ADDRESS
start_display
# The program's home, not the window manager's.
export HOME="$WORK/home"
mkdir -p "$HOME"

# Every process whose environment names the test's home: the program, and anything started
# in its name.
ours() {
  local pid
  for pid in $(pgrep -u "$(id -u)" . 2>/dev/null); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HOME=$HOME" && echo "$pid"
  done
  return 0
}
before_home=$(cd "$HOME" && find . | sort)

step "the settings window on its schedule page"
start_program --rozvrh
wait_until '[[ -n "$(window_named "^Nastavení$")" ]]' 15 || fail "no settings window"
# It has asked for the service manager before it showed itself.
kill "$PROGRAM_PID"
wait_until '! program_running' 10 || fail "the window did not end"

step "a break"
write_settings '[Limity]' 'prestavka=1'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "no break window"
kill "$PROGRAM_PID"
wait_until '! program_running' 10 || fail "the break did not end"

[[ "$(cd "$HOME" && find . | sort)" == "$before_home" ]] \
  || fail "the home folder changed: $(cd "$HOME" && find . | sort | tr '\n' ' ')"
if ! wait_until '[[ -z "$(ours)" ]]' 5; then
  left=$(ps -o pid,args -p "$(ours | paste -sd,)")
  ours | xargs -r kill
  fail "left running: $left"
fi
step "no bus of its own, nothing left behind"
