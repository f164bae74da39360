#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The covers on a Wayland session of several monitors: a headless compositor of the test's
# own (GNOME's Mutter) with Xwayland, the program through Xwayland as on such
# a desktop. Every monitor but the window's own is covered after the first notice, exactly;
# bringing another application over a cover is leaving; the covers go at the end of the
# break and with Alt+F4.
#   wayland_screen_covers.sh PROGRAM mutter WxH WxH [WxH...]
set -euo pipefail

if [[ -z "${ODP_IN_SESSION:-}" ]]; then
  program="$1" compositor="$2"
  shift 2
  outer=$(mktemp -d /tmp/odp-wl.XXXXXX)
  chmod 0700 "$outer"
  trap 'rm -rf "$outer"' EXIT
  inner=(env ODP_IN_SESSION=1 ODP_WM="$compositor-wayland" ODP_RESULT="$outer/result" ODP_MONITORS="$*"
         bash "$0" "$program")
  case "$compositor" in
    mutter)
      monitors=()
      for m in "$@"; do monitors+=(--virtual-monitor "$m"); done
      session=(mutter --wayland --headless --wayland-display=odp-wl "${monitors[@]}" --
               "${inner[@]}") ;;
    *) echo "unknown compositor $compositor" >&2; exit 2 ;;
  esac
  XDG_RUNTIME_DIR="$outer" timeout 160 dbus-run-session -- "${session[@]}" \
    >"$outer/compositor.log" 2>&1 || true
  if [[ "$(cat "$outer/result" 2>/dev/null)" != PASS ]]; then
    cat "$outer/result" 2>/dev/null || echo "the session did not run the test"
    tail -n 20 "$outer/compositor.log"
    exit 1
  fi
  echo PASS
  exit 0
fi

# Inside the session: DISPLAY and XAUTHORITY name its Xwayland.
export ODP_WM
source "$(dirname "$0")/lib.sh"
trap 'rc=$?; [[ $rc -ne 0 && ! -s "$ODP_RESULT" ]] && echo "exit $rc" > "$ODP_RESULT"; cleanup' EXIT
fail() { echo "FAIL ($ODP_WM): $*" > "$ODP_RESULT"; exit 1; }
unset WAYLAND_DISPLAY  # the program through Xwayland, as its desktop file starts it
wait_until 'xdpyinfo >/dev/null 2>&1' 20 || fail "no Xwayland on $DISPLAY"

monitor_areas() {  # "x y width height" of every monitor, sorted
  xrandr --listmonitors | awk 'NR > 1 {split($3, g, /[\/x+]/); print g[5], g[6], g[1], g[3]}' | sort
}
read -ra wanted <<<"$ODP_MONITORS"
wait_until '[[ $(monitor_areas | wc -l) -eq ${#wanted[@]} ]]' 10 \
  || fail "monitors: $(monitor_areas | tr '\n' ',')"

program_windows_titled() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    [[ "$(title_of "$w")" =~ $1 ]] && echo "$w"
  done
}
covers() { for w in $(program_windows_titled '^Přestávka$'); do outer_geometry "$w"; done | sort; }
seed() { : > "$DATA/odpocnik.dat"; : > "$DATA/statistika.odn"; : > "$DATA/aktualne.txt"; }

write_settings '[Limity]' 'prestavka=20' 'obnoveni=600'
seed
start_program
wait_until '[[ -n "$(main_window)" ]]' 20 || fail "the main window did not appear"
win=$(main_window)
focus "$win"

step "every other monitor covered, the window on one"
wait_until '[[ -n "$(covers)" ]]' 20 || fail "no covers after the first notice"
read -r x y w h < <(outer_geometry "$win")
own=""
while read -r mx my mw mh; do
  if (( x >= mx && y >= my && x + w <= mx + mw && y + h <= my + mh )); then own="$mx $my $mw $mh"; fi
done < <(monitor_areas)
[[ -n "$own" ]] || fail "the window $x $y $w $h is on no single monitor"
others=$(monitor_areas | grep -vx "$own")
wait_until '[[ "$(covers)" == "$others" ]]' 10 \
  || fail "covers $(covers | tr '\n' ',') for monitors $(echo "$others" | tr '\n' ',')"
if [[ -n "${ODP_E2E_SHOTS:-}" ]]; then
  for c in $win $(program_windows_titled '^Přestávka$'); do
    import -window "$c" "$ODP_E2E_SHOTS/wayland-$ODP_WM-$c.png" 2>/dev/null || true
  done
fi

step "another application over a cover is leaving"
read -r cx cy _ < <(covers | head -n 1)
xmessage -name other -title other -geometry "+$((cx + 100))+$((cy + 100))" "jiná aplikace" &
PIDS+=($!)
wait_until '[[ -n "$(xdotool search --name "^other$" 2>/dev/null)" ]]' 10 || fail "no other client"
other=$(xdotool search --name '^other$' | head -n1)
focus "$other"
wait_until '[[ "$(title_of "$win")" == *"Aktivuji se"* ]]' 5 \
  || fail "leaving over the cover was not seen: $(title_of "$win")"
kill "$!" 2>/dev/null || true
focus "$win"
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:1"* ]]' 5 \
  || fail "the break did not start again: $(title_of "$win")"

step "the covers go at the end of the break"
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:00 min" ]]' 30 \
  || fail "the break did not end: $(title_of "$win")"
wait_until '[[ -z "$(covers)" ]]' 5 || fail "covers after the end: $(covers)"
focus "$win"
press alt+F4
wait_until '! program_running' 5 || confirm_message
wait_until '! program_running' 10 || fail "Alt+F4 did not end the program"

step "the covers go with Alt+F4 during the break"
write_settings '[Limity]' 'prestavka=60'
seed
start_program
wait_until '[[ -n "$(main_window)" ]]' 20 || fail "the main window did not appear again"
win=$(main_window)
wait_until '[[ -n "$(covers)" ]]' 20 || fail "no covers in the second run: $(title_of "$win"), active $(xdotool getactivewindow 2>/dev/null) $(title_of "$(xdotool getactivewindow 2>/dev/null)")"
focus "$win"
press alt+F4
wait_until '[[ -n "$(message_box)" ]]' 10 && confirm_message
wait_until '! program_running' 10 || fail "Alt+F4 during the break did not end the program"
[[ -z "$(xdotool search --name '^Přestávka$' 2>/dev/null)" ]] || fail "a cover outlived the program"
echo PASS > "$ODP_RESULT"
