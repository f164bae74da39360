#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM (a stopped service or shutdown), SIGHUP (a closed session or terminal) and SIGINT
# (Ctrl+C) end a run at once, killed by that signal: nothing is recorded, no box shows and
# the notes are not saved. So during the break, and while a message box waits for the user.
# Only an allowed exit that has begun is finished first: the end box says the data are
# saved, and a logout while it is open still leaves the notes typed in the run on disk.
source "$(dirname "$0")/lib.sh"
start_display
write_settings '[Limity]' 'prestavka=600'
printf '071511' > "$DATA/odpocnik.dat"
printf '\r\n131207 0715 1' > "$DATA/statistika.odn"
printf '[1;Dnes]\r\nkoupit chleba\r\n' > "$DATA/aktualne.txt"
mkdir "$WORK/before"
cp -p "$DATA"/* "$WORK/before/"

for moment in break box; do
  for signal in TERM HUP INT; do
    step "SIG$signal, $moment"
    start_program
    wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
    win=$(main_window)
    if [[ $moment == box ]]; then
      focus "$win"
      press Escape  # refused during the break
      wait_until '[[ -n "$(message_box)" ]]' 10 || fail "Esc showed no refusal"
    else
      wait_until '[[ "$(title_of "$win")" == *"zbývá: 09:5"?" min" ]]' 10 \
        || fail "the countdown does not run: $(title_of "$win")"
      [[ -z "$(message_box)" ]] || fail "a box is open before the signal"
    fi
    kill -s "$signal" "$PROGRAM_PID"
    wait_until '! program_running' 5 || fail "SIG$signal did not end the program"
    status=0
    wait "$PROGRAM_PID" || status=$?
    [[ $status -eq $((128 + $(kill -l "$signal"))) ]] \
      || fail "SIG$signal: exit status $status, not killed by the signal"
    for file in "$WORK"/before/*; do
      cmp -s "$file" "$DATA/$(basename "$file")" \
        || fail "SIG$signal, $moment: $(basename "$file") changed: $(od -c "$DATA/$(basename "$file")")"
    done
    [[ "$(ls -A "$DATA")" == "$(ls -A "$WORK/before")" ]] || fail "files appeared: $(ls -A "$DATA")"
  done
done
step "SIGTERM while the end box of the allowed exit is open"
write_settings '[Limity]' 'prestavka=1'
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:00 min" ]]' 10 \
  || fail "the break did not end: $(title_of "$win")"
focus "$win"
press ctrl+Tab Tab Tab ctrl+End  # the notes page, past the section list into the editor
xdotool type --delay 30 "a mleko"
focus "$win"
press Escape                     # no activity yet: the list opens
wait_until popup_open 10 || fail "Esc without an activity did not open the list"
press Home Return
wait_until '! popup_open' 10 || fail "the list did not close with the choice"
focus "$win"
press Escape
wait_until '[[ "$(title_of "$(message_box)")" == "Odpočník" ]]' 10 || fail "no end box"
[[ "$(cat "$DATA/odpocnik.dat")" == *11 ]] || fail "the run was not recorded before the box"
kill -s TERM "$PROGRAM_PID"
wait_until '! program_running' 5 || fail "SIGTERM did not end the program"
status=0
wait "$PROGRAM_PID" || status=$?
[[ $status -eq $((128 + $(kill -l TERM))) ]] || fail "exit status $status, not killed by SIGTERM"
grep -q $'^a mleko\r$' "$DATA/aktualne.txt" \
  || fail "the notes typed in the run were lost: $(od -c "$DATA/aktualne.txt")"
echo "PASS"
