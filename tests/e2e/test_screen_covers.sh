#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two monitors side by side (RandR monitors on one wide screen): the window opens on the one
# under the pointer, and with the first notice the other gets a cover of the program's own,
# exactly its size. Another application over the cover is leaving; a monitor added during
# the break gets a cover, a removed one loses it; the covers go at the end and with Alt+F4.
source "$(dirname "$0")/lib.sh"

two_monitors() {
  xrandr --setmonitor left 1280/339x800/212+0+0 screen >/dev/null
  xrandr --setmonitor right 1024/270x768/203+1280+0 none >/dev/null
}
start_display 2304x1568 two_monitors
[[ "$(xrandr --listmonitors | head -n 1)" == "Monitors: 2" ]] || fail "no two monitors"
xdotool mousemove 400 300

cover_window() { cover_windows | head -n 1; }

write_settings '[Limity]' 'prestavka=30' 'obnoveni=600'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
focus "$win"

step "the window on the monitor under the pointer"
read -r x y w h < <(outer_geometry "$win")
(( x >= 0 && x + w <= 1280 && y >= 0 && y + h <= 800 )) || fail "the window is at $x $y $w $h"
[[ -z "$(covers)" ]] || fail "covers before the first notice: $(covers)"

step "the other monitor covered at the first notice"
wait_until '[[ "$(covers)" == "1280 0 1024 768" ]]' 15 || fail "covers: $(covers)"
wait_until '[[ "$(outer_geometry "$win")" == "0 0 1280 800" ]]' 5 \
  || fail "the window covers $(outer_geometry "$win"), not its monitor"
[[ "$(active_window)" == "$win" ]] || fail "the cover took the focus: $(title_of "$(active_window)")"

step "a click on the cover is no departure"
before=$(seconds_left "$win")
xdotool mousemove 1800 400 click 1
# A departure would stop the countdown and turn the caption into the reactivation one.
wait_until '(( $(seconds_left "$win") >= 0 && $(seconds_left "$win") < before - 1 ))' 5 \
  || fail "the countdown stopped after a click on the cover: $(title_of "$win")"
focus "$win"
[[ -n "${ODP_E2E_SHOTS:-}" ]] && screenshot "$ODP_E2E_SHOTS/two-monitors-$ODP_WM.png"

step "a monitor added and removed during the break"
xrandr --setmonitor below 1024/270x768/203+0+800 none >/dev/null
wait_until '[[ "$(covers)" == $'"'"'0 800 1024 768\n1280 0 1024 768'"'"' ]]' 10 \
  || fail "the added monitor got no cover: $(covers)"
xrandr --delmonitor below >/dev/null
wait_until '[[ "$(covers)" == "1280 0 1024 768" ]]' 10 \
  || fail "the removed monitor kept its cover: $(covers)"

step "another application over the cover is leaving"
leaving_over_cover "$win" 1400 100 '*zbývá: 00:2*'

step "the covers go at the end of the break"
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:00 min" ]]' 40 \
  || fail "the break did not end: $(title_of "$win")"
wait_until '[[ -z "$(covers)" ]]' 5 || fail "covers after the end: $(covers)"

step "the covers go with Alt+F4"
focus "$win"
press alt+F4
wait_until '! program_running' 10 || confirm_message
wait_until '! program_running' 10 || fail "Alt+F4 did not end the program"

write_settings '[Limity]' 'prestavka=60'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear again"
win=$(main_window)
focus "$win"
wait_until '[[ -n "$(covers)" ]]' 15 || fail "no cover in the second run"
cover=$(cover_window)
focus "$win"
press alt+F4
wait_until '[[ -n "$(message_box)" ]]' 10 && confirm_message
wait_until '! program_running' 10 || fail "Alt+F4 during the break did not end the program"
xwininfo -id "$cover" >/dev/null 2>&1 && fail "the cover outlived the program"
echo "PASS"
