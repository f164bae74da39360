#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A logout under a real X session manager: xsm ends the session (Shutdown, With Checkpoint)
# while the break runs. The program answers the save request without a box and ends when
# told to, with nothing recorded and the notes not saved; the logout goes through (xsm
# exits) and the saved session does not start the program again at the next login.
source "$(dirname "$0")/lib.sh"
export HOME="$WORK/home"  # xsm keeps its sessions and ICE authority there
mkdir -p "$HOME"
start_display

step "xsm starts a session"
# xsm starts the clients of ~/.xsmstartup; this one tells the test where xsm listens.
printf "sh -c 'echo \"\$SESSION_MANAGER\" > %s'\n" "$WORK/sm-address" > "$HOME/.xsmstartup"
xsm >"$WORK/xsm.log" 2>&1 &
xsm_pid=$!
PIDS+=($xsm_pid)
wait_until '[[ -s "$WORK/sm-address" ]]' 15 || fail "xsm started no session: $(cat "$WORK/xsm.log")"
SESSION_MANAGER=$(cat "$WORK/sm-address")
export SESSION_MANAGER
wait_until '[[ -n "$(xdotool search --name "^xsm: " 2>/dev/null)" ]]' 10 || fail "no xsm window"
xsm_win=$(xdotool search --name '^xsm: ' | head -n 1)

step "the program joins the session"
# Its window would not come back by itself while xsm has the focus.
write_settings '[Limity]' 'prestavka=600' 'obnoveni=600'
printf '071511' > "$DATA/odpocnik.dat"
printf '\r\n131207 0715 1' > "$DATA/statistika.odn"
printf '[1;Dnes]\r\nkoupit chleba\r\n' > "$DATA/aktualne.txt"
mkdir "$WORK/before"
cp -p "$DATA"/* "$WORK/before/"
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
leader=$(xprop -id "$win" WM_CLIENT_LEADER | sed -n 's/.*# //p')
wait_until '[[ "$(xprop -id "$leader" SM_CLIENT_ID 2>/dev/null)" == *\"?*\" ]]' 10 \
  || fail "the program is no client of xsm: $(xprop -id "$leader" SM_CLIENT_ID 2>&1)"

step "Shutdown, With Checkpoint"
# Away from the break window, which then counts down nothing that could cover xsm.
focus "$xsm_win"
wait_until '[[ "$(title_of "$win")" == *"Aktivuji se za:"* ]]' 10 \
  || fail "the program did not see xsm take the focus: $(title_of "$win")"
# The Shutdown button is the lowest right of xsm's four; its menu drops below it while the
# mouse button is held, and releasing over an entry chooses it.
read -r bx by bw bh < <(xwininfo -tree -id "$xsm_win" | awk '
  / [0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+$/ {
    split($(NF-1), g, /[x+]/); split($NF, a, /\+/)
    if (a[2] + a[3] >= best) { best = a[2] + a[3]; out = a[2] " " a[3] " " g[1] " " g[2] }
  } END { print out }')
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) mousedown 1
menu_at() {  # the override-redirect window just below the button: "x y"
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | awk -v bx="$bx" -v below=$((by + bh)) '
      /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /Map State: IsViewable/ {v = 1} /Override Redirect State: yes/ {o = 1}
      END { if (v && o && x >= bx - 10 && x <= bx + 10 && y >= below && y <= below + 15) print x, y }'
  done | head -n 1
}
wait_until '[[ -n "$(menu_at)" ]]' 5 || { xdotool mouseup 1; fail "the Shutdown menu did not open"; }
read -r mx my < <(menu_at)
xdotool mousemove $((mx + 30)) $((my + 12)) mouseup 1  # "With Checkpoint"
wait_until '[[ -n "$(xdotool search --name "^Shutdown$" 2>/dev/null)" ]]' 10 \
  || fail "xsm did not ask for the session's name"
focus "$(xdotool search --name '^Shutdown$' | head -n 1)"
xdotool type --delay 30 prace
press Return

step "the program ends, no box, nothing recorded"
box_seen=""
wait_until '[[ -n "$(message_box)" ]] && box_seen=$(title_of "$(message_box)"); ! program_running' 15 \
  || fail "the program did not end with the session${box_seen:+; a box \"$box_seen\" was open}"
[[ -z "$box_seen" ]] || fail "a box \"$box_seen\" showed at the session's end"
for file in "$WORK"/before/*; do
  cmp -s "$file" "$DATA/$(basename "$file")" \
    || fail "$(basename "$file") changed: $(od -c "$DATA/$(basename "$file")")"
done
[[ "$(ls -A "$DATA")" == "$(ls -A "$WORK/before")" ]] || fail "files appeared: $(ls -A "$DATA")"

step "the logout goes through"
wait_until '! kill -0 "$xsm_pid" 2>/dev/null' 15 || fail "xsm did not end the session: $(cat "$WORK/xsm.log")"
[[ -f "$HOME/.XSM-prace" ]] || fail "xsm saved no session"
! grep -q odpocnik "$HOME/.XSM-prace" || fail "the next login would start a break: $(cat "$HOME/.XSM-prace")"
echo "PASS"
