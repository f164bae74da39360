#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A two-second break counts down in the caption and ends; Alt+F4 then ends the program as
# the unauthorised exit, recorded as such.
source "$(dirname "$0")/lib.sh"
start_display
write_settings '[Limity]' 'prestavka=2'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá: 00:00 min" ]]' 10 \
  || fail "the countdown did not reach 00:00: $(title_of "$win")"
program_running || fail "the program ended by itself"
focus "$win"
press alt+F4
# The unauthorised exit shows its end message before the program ends.
confirm_message
wait_until '! program_running' 10 || fail "the program did not end after Alt+F4"
[[ "$(cat "$DATA/odpocnik.dat")" == [0-9][0-9][0-9][0-9]00 ]] \
  || fail "not recorded as an unauthorised exit: '$(cat "$DATA/odpocnik.dat")'"
echo "PASS"
