#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With the first notice (the tenth tick) the whole window, frame and title included, covers
# the screen and the countdown goes on. The program's own windows, a message box and the
# report window, are not leaving: the countdown keeps running while they have the focus.
source "$(dirname "$0")/lib.sh"
start_display
write_settings '[Limity]' 'prestavka=60'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
focus "$win"

still_counting() {  # the break countdown is below $1 seconds
  local now; now=$(seconds_left "$win")
  (( now >= 0 && now < $1 ))
}

step "the stretch at the tenth tick"
wait_until 'still_counting 51' 15 || fail "no tenth tick: $(title_of "$win")"
screen=$(xdpyinfo | awk '/dimensions:/ {sub(/x/, " ", $2); print $2}')
wait_until '[[ "$(outer_geometry "$win")" == "0 0 $screen" ]]' 3 \
  || fail "the window covers $(outer_geometry "$win"), not the screen 0 0 $screen"
left=$(seconds_left "$win")
wait_until "still_counting $((left - 1))" 5 || fail "the countdown stopped: $(title_of "$win")"

# Leaving would show the reactivation countdown within a second, and coming back would start
# the break over at 01:00: neither may happen while our own window has the focus.
step "a message box of ours"
before=$(seconds_left "$win")
focus "$win"
press Escape    # refused during the break, with a message
wait_until '[[ -n "$(message_box)" ]]' 5 || fail "Esc during the break showed no message"
wait_until "still_counting $((before - 1))" 5 || fail "the countdown stopped under the message box"
[[ "$(title_of "$win")" == *"Aktivuji se"* ]] && fail "the message box counted as leaving"
confirm_message
before=$(seconds_left "$win")
wait_until "still_counting $before" 3 || fail "the countdown did not go on: $(title_of "$win")"

step "the report window"
focus "$win"
press alt+z     # Zobrazit
wait_until popup_open 10 || fail "Alt+Z did not open the menu"
press h         # Historie
wait_until '[[ "$(title_of "$(active_window)")" == "Odpočník - rozšířené" ]]' 5 \
  || fail "the report window did not open in front: $(title_of "$(active_window)")"
before=$(seconds_left "$win")
wait_until "still_counting $((before - 1))" 5 || fail "the countdown stopped under the report window"
[[ "$(title_of "$win")" == *"Aktivuji se"* ]] && fail "the report window counted as leaving"
focus "$win"
before=$(seconds_left "$win")
wait_until "still_counting $before" 3 || fail "the countdown did not go on: $(title_of "$win")"
echo "PASS"
