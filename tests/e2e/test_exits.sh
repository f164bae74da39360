#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh data directory and a four-second break (time to press Esc during it), ended with
# the keyboard: the creation messages, Esc refused during the break, an activity chosen
# from the list, Esc to end.
# Then a second run of the day ended by Alt+Shift+F4, and a third run that pays for it and
# ends with Alt+F4. The checks of the day hold also when the test runs across midnight.
source "$(dirname "$0")/lib.sh"
start_display
write_settings '[Limity]' 'prestavka=4'
: > "$DATA/aktualne.txt"

t0=$(date +%s)
step "first run: creation messages"
start_program
for expected in "odpocnik.dat" "statistika.odn"; do
  wait_until '[[ -n "$(message_box)" ]]' 15 || fail "no creation message for $expected"
  [[ -f "$DATA/$expected" ]] || fail "$expected was not created before its message"
  confirm_message
done
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
step "Esc during the break"
focus "$win"
press Escape
wait_until '[[ -n "$(message_box)" ]]' 5 || fail "Esc during the break showed no refusal"
confirm_message
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:00 min" ]]' 10 || fail "the break did not end"
[[ -s "$DATA/odpocnik.dat" ]] && fail "something was recorded before the exit"

step "Esc after the break, no activity"
focus "$win"
press Escape          # no activity yet: the list opens
wait_until popup_open 10 || fail "Esc without an activity did not open the list"
program_running || fail "the program ended without an activity"
press Home Return     # the first activity, "1 - Komunikace"
wait_until '! popup_open' 10 || fail "the list did not close with the choice"
step "activity chosen, Esc"
focus "$win"
press Escape
confirm_message       # the end message
wait_until '! program_running' 10 || fail "the program did not end after the allowed exit"

dat=$(cat "$DATA/odpocnik.dat")
start=${dat:0:4}
[[ "$dat" == "${start}11" ]] || fail "last-run file holds '$dat'"
reads_between "$t0" "$(date +%s)" %H%M "$start" || fail "start time $start, not since $(date -d @"$t0")"
# The new day line: the day of recording, the start time, the activity.
log_day=$(tail -c 13 "$DATA/statistika.odn" | head -c 6)
reads_between "$t0" "$(date +%s)" %d%m%y "$log_day" || fail "the log is dated $log_day"
[[ "$(od -An -c "$DATA/statistika.odn" | tr -s ' ')" == "$(printf '\r\n%s %s 1' "$log_day" "$start" | od -An -c | tr -s ' ')" ]] \
  || fail "log holds '$(od -c "$DATA/statistika.odn")'"

step "second run, Alt+Shift+F4"
# Second run of the day, ended by Alt+Shift+F4: not counted (same hour), recorded as "00".
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "second run: no window"
win=$(main_window)
focus "$win"
press alt+shift+F4
confirm_message
wait_until '! program_running' 10 || fail "second run did not end after Alt+Shift+F4"
[[ "$(cat "$DATA/odpocnik.dat")" == "${start}00" ]] || fail "after Alt+Shift+F4: '$(cat "$DATA/odpocnik.dat")'"
if [[ "$(date +%d%m%y)" == "$log_day" ]]; then
  [[ "$(wc -c < "$DATA/statistika.odn")" -eq 15 ]] || fail "the uncounted run changed the log"
fi

step "third run, Alt+F4"
# Third run: after the unauthorised exit the break is three times as long, 06:00 for 02:00,
# unless midnight came between and this is the first run of a new day.
write_settings '[Limity]' 'prestavka=120'
day_before=$(date +%d%m%y)
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "third run: no window"
win=$(main_window)
wait_until '[[ "$(title_of "$win")" == *"zbývá: "0[15]:5?" min" ]]' 10 || fail "third run: $(title_of "$win")"
day_after=$(date +%d%m%y)
if [[ "$day_before" == "$log_day" && "$day_after" == "$log_day" ]]; then
  [[ "$(title_of "$win")" == *"zbývá: 05:5"?" min" ]] || fail "third run shows no 06:00 penalty: $(title_of "$win")"
elif [[ "$day_before" != "$log_day" && "$day_after" != "$log_day" ]]; then
  [[ "$(title_of "$win")" == *"zbývá: 01:5"?" min" ]] || fail "a new day's first run was penalised: $(title_of "$win")"
fi
focus "$win"
press alt+F4
confirm_message
wait_until '! program_running' 10 || fail "third run did not end"
echo "PASS"
