#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What ./run does in a build folder: --pripravit writes the settings file beside the program
# for a data folder whose path has Czech letters, and the program started afterwards uses
# that folder: its diary is created and the run is recorded there.
source "$(dirname "$0")/lib.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
data="$WORK/jiří/odpočník"
(cd "$WORK" && "$PROGRAM" --pripravit --data="$data" --vzory="$source_dir/data") >"$WORK/prepare.log" 2>&1 \
  || fail "--pripravit failed: $(cat "$WORK/prepare.log")"
start_display
t0=$(date +%s)
start_program
for expected in odpocnik.dat statistika.odn; do
  wait_until '[[ -n "$(message_box)" ]]' 15 || fail "no creation message for $expected"
  [[ -f "$data/$expected" ]] || fail "$expected was not created in $data"
  confirm_message
done
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
focus "$win"
press alt+F4
confirm_message
wait_until '! program_running' 10 || fail "the program did not end after Alt+F4"
[[ "$(cat "$data/odpocnik.dat")" == ????00 ]] || fail "last-run file holds '$(cat "$data/odpocnik.dat")'"
reads_between "$t0" "$(date +%s)" %d%m%y "$(tail -c 13 "$data/statistika.odn" | head -c 6)" \
  || fail "no day line of this run in the diary: $(od -c "$data/statistika.odn")"
[[ "$(ls -A "$WORK/data")" == "" ]] || fail "something was written to the lib's own data folder"
echo "PASS"
