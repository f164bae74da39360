#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program, started by a user with a clean home and no XDG variables: it
# makes the per-user settings file and a private data directory seeded from the installed
# samples, the break counts down, and Alt+F4 records the run in that user's own diary.
# A second start neither overwrites nor reseeds anything. Settings that cannot be made stop
# the start with the reason, before anything is written anywhere. The build is installed
# under a prefix of its own, so the samples are also found where the prefix was moved.
source "$(dirname "$0")/lib.sh"
build=$(dirname "$ODP_BIN")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cmake --install "$build" --prefix "$WORK/prefix" >"$WORK/install.log" || fail "install failed"
PROGRAM="$WORK/prefix/bin/odpocnik"
export HOME="$WORK/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME
user_data="$HOME/.local/share/odpocnik"
user_ini="$HOME/.config/odpocnik/odpocnik.INI"
start_display

step "settings that cannot be made: the reason in an error box, status 1, no data anywhere"
touch "$WORK/not-a-folder"
XDG_CONFIG_HOME="$WORK/not-a-folder/config" start_program
wait_until '[[ -n "$(window_named '"'"'^Chyba$'"'"')" ]]' 15 \
  || fail "no error box; windows: $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null)"
confirm_message
wait_until '! program_running' 10 || fail "the program went on after the error box"
status=0
wait "$PROGRAM_PID" || status=$?
[[ $status -eq 1 ]] || fail "status $status after the error box"
grep -qxF "odpocnik: Soubor nastavení $WORK/not-a-folder/config/odpocnik/odpocnik.INI nelze vytvořit (část cesty není složka)." \
  "$WORK/program.log" || fail "no reason on standard error: $(cat "$WORK/program.log")"
[[ ! -e "$WORK/odpocnik.dat" && ! -e "$WORK/statistika.odn" && ! -e "$user_data" ]] \
  || fail "data files were made: $(ls "$WORK" "$user_data" 2>&1)"

step "first start: settings, a private seeded data directory"
t0=$(date +%s)
start_program
for expected in odpocnik.dat statistika.odn; do
  wait_until '[[ -n "$(message_box)" ]]' 15 || fail "no creation message for $expected"
  confirm_message
done
[[ "$(stat -c %a "$user_data")" == 700 ]] || fail "data directory mode $(stat -c %a "$user_data")"
for sample in "$source_dir"/data/*; do
  cmp -s "$sample" "$user_data/$(basename "$sample")" || fail "$(basename "$sample") was not seeded"
done
[[ "$(od -An -c "$user_ini")" == "$(printf '[Systemove]\r\ncesta=%s/\r\n' "$user_data" | od -An -c)" ]] \
  || fail "settings file holds: $(od -c "$user_ini")"

step "the countdown runs"
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
wait_until '[[ "$(title_of "$win")" == *"zbývá: 01:5"?" min" ]]' 10 \
  || fail "the countdown does not run: $(title_of "$win")"

step "Alt+F4 is recorded in the user's diary"
focus "$win"
press alt+F4
confirm_message
wait_until '! program_running' 10 || fail "the program did not end after Alt+F4"
[[ "$(cat "$user_data/odpocnik.dat")" == ????00 ]] || fail "last-run file holds '$(cat "$user_data/odpocnik.dat")'"
reads_between "$t0" "$(date +%s)" %d%m%y "$(tail -c 13 "$user_data/statistika.odn" | head -c 6)" \
  || fail "no day line of this run in the diary: $(od -c "$user_data/statistika.odn")"

step "second start: nothing overwritten, nothing reseeded"
printf 'moje\r\n' > "$user_data/aktualne.txt"
rm "$user_data/citaty.odn"
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "second start: no window"
win=$(main_window)
focus "$win"
press alt+F4
confirm_message
wait_until '! program_running' 10 || fail "second start did not end after Alt+F4"
[[ "$(cat "$user_data/aktualne.txt")" == $'moje\r' ]] || fail "the notes were overwritten"
[[ ! -e "$user_data/citaty.odn" ]] || fail "the data directory was seeded again"
echo "PASS"
