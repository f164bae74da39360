#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another X client takes the focus: the caption turns into the reactivation countdown and,
# with "obnoveni" 2, the program's window comes back to the front by itself. Activating it
# by hand restarts the break countdown.
source "$(dirname "$0")/lib.sh"
start_display
write_settings '[Limity]' 'prestavka=100' 'obnoveni=2'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
focus "$win"
wait_until '[[ "$(active_window)" == "$win" ]]' 5 || fail "the window never became active"

focus_other_application
wait_until '[[ "$(title_of "$win")" == *"Aktivuji se za: 00:01 min - - -" ]]' 5 \
  || fail "no reactivation countdown: $(title_of "$win")"
wait_until '[[ "$(icon_name_of "$win")" == "00:0"?" Odpocnik" ]]' 2 \
  || fail "the icon name does not count down: $(icon_name_of "$win")"
wait_until '[[ "$(active_window)" == "$win" ]]' 5 || fail "the window did not come back by itself"
wait_until '[[ "$(icon_name_of "$win")" == "Odpocnik:o)" ]]' 5 \
  || fail "the icon name did not return: $(icon_name_of "$win")"
wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá: 01:3"?" min" ]]' 5 \
  || fail "the break did not restart from its full length: $(title_of "$win")"

# Away again, and back by hand before the countdown runs out.
write_settings '[Limity]' 'prestavka=100' 'obnoveni=2'
focus "$OTHER_WINDOW"
wait_until '[[ "$(title_of "$win")" == *"Aktivuji se za:"* ]]' 5 || fail "second departure not seen"
focus "$win"
wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá: 01:"* ]]' 5 \
  || fail "activating by hand did not restart the countdown: $(title_of "$win")"
echo "PASS"
