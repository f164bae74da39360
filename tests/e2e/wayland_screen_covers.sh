#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The covers on a Wayland session of several monitors: a headless compositor of the test's
# own with Xwayland, the program through Xwayland as on such a desktop. Every monitor but the
# window's own is covered after the first notice, exactly, and the window keeps the focus;
# bringing another application over a cover is leaving; where the compositor lets the test
# change its outputs (KDE's, through its output management), a monitor turned off loses its
# cover, turned on again gets one, and set to scale 2 has it refitted; on GNOME's, a virtual
# monitor of its screen cast (in a PipeWire graph of the session's own) plugged in during the
# break gets a cover and loses it when unplugged; the covers go at the end of the break and
# with Alt+F4.
#   wayland_screen_covers.sh PROGRAM mutter|kwin WxH WxH [WxH...]
# KWin's virtual outputs are all of one size: give it the same WxH for each.
set -euo pipefail

if [[ -z "${ODP_IN_SESSION:-}" ]]; then
  program="$1" compositor="$2"
  shift 2
  outer=$(mktemp -d /tmp/odp-wl.XXXXXX)
  chmod 0700 "$outer"
  trap 'rm -rf "$outer"' EXIT
  inner=(env ODP_IN_SESSION=1 ODP_WM="$compositor-wayland" ODP_RESULT="$outer/result" ODP_MONITORS="$*"
         ODP_COMPOSITOR_RUNTIME="$outer" bash "$0" "$program")
  case "$compositor" in
    mutter)
      monitors=()
      for m in "$@"; do monitors+=(--virtual-monitor "$m"); done
      # A PipeWire graph of the session's own, for the screen cast whose virtual monitor is
      # the one plugged in during the break; it ends with the session.
      mkdir "$outer/home"
      session=(bash -c 'export HOME="$0/home"; pipewire & echo $! >"$0/services"
                        wireplumber & echo $! >>"$0/services"; exec "$@"'
               "$outer" mutter --wayland --headless --wayland-display=odp-wl "${monitors[@]}" --
               "${inner[@]}") ;;
    kwin)
      kwin=$(command -v kwin_wayland) || { echo "SKIP: kwin_wayland is not installed"; exit 77; }
      for m in "$@"; do [[ "$m" == "$1" ]] || { echo "KWin's outputs are of one size" >&2; exit 2; }; done
      # A plain copy: where a sandbox refuses the file capability of the installed one, that
      # one does not start at all. Its settings in a folder of the session's own.
      mkdir "$outer/bin" "$outer/config"
      cp "$kwin" "$outer/bin/kwin_wayland"
      { echo '#!/usr/bin/env bash'; printf 'exec'; printf ' %q' "${inner[@]}"; echo; } >"$outer/session"
      chmod 0755 "$outer/session"
      session=(env XDG_CONFIG_HOME="$outer/config" "$outer/bin/kwin_wayland" --virtual --xwayland
               --socket odp-wl --output-count $# --width "${1%x*}" --height "${1#*x}"
               --exit-with-session "$outer/session") ;;
    *) echo "unknown compositor $compositor" >&2; exit 2 ;;
  esac
  XDG_RUNTIME_DIR="$outer" PIPEWIRE_RUNTIME_DIR="$outer" timeout 160 dbus-run-session -- \
    "${session[@]}" >"$outer/compositor.log" 2>&1 || true
  # shellcheck disable=SC2046
  [[ -s "$outer/services" ]] && kill $(cat "$outer/services") 2>/dev/null
  if [[ "$(cat "$outer/result" 2>/dev/null)" != PASS ]]; then
    cat "$outer/result" 2>/dev/null || echo "the session did not run the test"
    tail -n 20 "$outer/compositor.log"
    cat "$outer/test.log" 2>/dev/null || true
    exit 1
  fi
  echo PASS
  exit 0
fi

# Inside the session: DISPLAY and XAUTHORITY name its Xwayland. What the test says goes
# where the outside shows it on a failure (a compositor need not pass it on).
exec >>"$ODP_COMPOSITOR_RUNTIME/test.log" 2>&1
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


write_settings '[Limity]' 'prestavka=30' 'obnoveni=600'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 20 || fail "the main window did not appear"
win=$(main_window)
focus "$win"

# The monitors but the one holding the window, as the covers should be now.
uncovered_by_window() {
  local x y w h mx my mw mh own=""
  read -r x y w h < <(outer_geometry "$win")
  while read -r mx my mw mh; do
    if (( x >= mx && y >= my && x + w <= mx + mw && y + h <= my + mh )); then own="$mx $my $mw $mh"; fi
  done < <(monitor_areas)
  [[ -n "$own" ]] || { echo "the window $x $y $w $h is on no single monitor"; return 1; }
  monitor_areas | grep -vx "$own" || true
}
covers_right() {  # the covers on every monitor but the window's own, exactly
  local others
  others=$(uncovered_by_window) && [[ "$(covers)" == "$others" ]]
}
covers_wrong() {
  echo "covers $(covers | tr '\n' ',') for monitors $(monitor_areas | tr '\n' ','), window at $(outer_geometry "$win")"
}

# With ODP_E2E_SHOTS, a picture of all the screens there: Xwayland's root window shows
# nothing, so they are put together from the program's windows.
picture() {
  [[ -n "${ODP_E2E_SHOTS:-}" ]] || return 0
  sleep 0.5  # a freshly mapped cover is painted a moment later
  local layers=() c sx sy rw rh
  for c in $win $(cover_windows); do
    import -window "$c" "$WORK/shot-$c.png" 2>/dev/null || continue
    read -r sx sy < <(xwininfo -id "$c" | awk '/Absolute upper-left X/ {x = $NF}
      /Absolute upper-left Y/ {y = $NF} END {print x, y}')
    layers+=("$WORK/shot-$c.png" -geometry "+$sx+$sy" -composite)
  done
  read -r rw rh < <(xwininfo -root | awk '/^ *Width/ {w = $NF} /^ *Height/ {h = $NF}
    END {print w, h}')
  convert -size "${rw}x$rh" xc:black "${layers[@]}" \
    "$ODP_E2E_SHOTS/wayland-$ODP_WM-${ODP_MONITORS// /+}${1:-}.png" 2>/dev/null || true
}

step "every other monitor covered, the window on one"
wait_until '[[ -n "$(covers)" ]]' 20 || fail "no covers after the first notice"
wait_until covers_right 10 || fail "$(covers_wrong)"
[[ $(covers | wc -l) -eq $((${#wanted[@]} - 1)) ]] || fail "$(covers_wrong)"
wait_until '[[ "$(active_window)" == "$win" ]]' 5 \
  || fail "the break window lost the focus to $(title_of "$(active_window)")"
picture

step "another application over a cover is leaving"
read -r cx cy _ < <(covers | head -n 1)
leaving_over_cover "$win" $((cx + 100)) $((cy + 100)) '*zbývá: 00:[23]*'

if [[ "$ODP_WM" == kwin-wayland ]]; then
  step "a monitor turned off loses its cover, turned on again it gets one"
  # KDE's own command line for the outputs, talking to the compositor over Wayland.
  kscreen() {
    env XDG_RUNTIME_DIR="$ODP_COMPOSITOR_RUNTIME" WAYLAND_DISPLAY=odp-wl QT_QPA_PLATFORM=wayland \
      timeout 20 kscreen-doctor "$@" 2>>"$WORK/kscreen.log"
  }
  # The name of the output at "x y width height" (scale 1: the X geometry is the output's).
  output_at() {
    kscreen -o | sed 's/\x1b\[[0-9;]*m//g' | awk -v want="$1" '
      /^Output:/ {name = $3}
      /Geometry:/ {for (i = 1; i <= NF; i++) if ($i == "Geometry:") {
        split($(i + 1), p, ","); split($(i + 2), s, "x")
        if (p[1] " " p[2] " " s[1] " " s[2] == want) print name }}'
  }
  command -v kscreen-doctor >/dev/null || fail "kscreen-doctor is not installed"
  covered=$(covers | head -n 1)
  output=$(output_at "$covered")
  [[ -n "$output" ]] || fail "no output at $covered: $(kscreen -o | sed 's/\x1b\[[0-9;]*m//g')"
  kscreen "output.$output.disable" >/dev/null || fail "kscreen-doctor could not turn $output off"
  wait_until '[[ $(monitor_areas | wc -l) -eq $((${#wanted[@]} - 1)) ]]' 10 || fail "$output stayed on"
  wait_until covers_right 5 || fail "with $output off: $(covers_wrong)"
  # Back on, as a monitor plugged in beside the others (where it was would now mirror the
  # one that took its place).
  right=$(monitor_areas | awk '{if ($1 + $3 > r) r = $1 + $3} END {print r + 0}')
  kscreen "output.$output.enable" "output.$output.position.$right,0" >/dev/null \
    || fail "kscreen-doctor could not turn $output on"
  wait_until '[[ $(monitor_areas | wc -l) -eq ${#wanted[@]} ]]' 10 || fail "$output stayed off"
  wait_until 'covers_right && [[ $(covers | wc -l) -eq $((${#wanted[@]} - 1)) ]]' 5 \
    || fail "with $output on again: $(covers_wrong)"

  step "a monitor set to scale 2: the covers follow what Xwayland makes of it"
  before=$(monitor_areas)
  kscreen "output.$output.scale.2" >/dev/null || fail "kscreen-doctor could not scale $output"
  wait_until '[[ "$(monitor_areas)" != "$before" ]]' 10 || fail "the monitors stayed $(echo $before)"
  wait_until 'covers_right && [[ $(covers | wc -l) -eq $((${#wanted[@]} - 1)) ]]' 5 \
    || fail "with $output at scale 2: $(covers_wrong)"
  picture -scale2
  wait_until '[[ "$(active_window)" == "$win" ]]' 5 \
    || fail "the break window lost the focus to $(title_of "$(active_window)")"
fi

if [[ "$ODP_WM" == mutter-wayland ]]; then
  step "a monitor plugged in during the break gets a cover, unplugged it loses it"
  # A virtual monitor of Mutter's screen cast, of the size its consumer settles.
  pw_runtime=(env XDG_RUNTIME_DIR="$ODP_COMPOSITOR_RUNTIME" PIPEWIRE_RUNTIME_DIR="$ODP_COMPOSITOR_RUNTIME")
  wait_until '[[ -S "$ODP_COMPOSITOR_RUNTIME/pipewire-0" ]]' 10 || fail "no PipeWire in the session"
  "${pw_runtime[@]}" /usr/bin/python3 "$(dirname "$0")/mutter_virtual_monitor.py" \
    >"$WORK/cast.node" 2>"$WORK/cast.log" &
  cast=$!
  PIDS+=($cast)
  wait_until '[[ -s "$WORK/cast.node" ]]' 10 || fail "no screen cast: $(cat "$WORK/cast.log")"
  "${pw_runtime[@]}" gst-launch-1.0 -q pipewiresrc path="$(head -n 1 "$WORK/cast.node")" \
    ! video/x-raw,width=1024,height=768,max-framerate=10/1 ! fakesink >"$WORK/consumer.log" 2>&1 &
  consumer=$!
  PIDS+=($consumer)
  wait_until '[[ $(monitor_areas | wc -l) -eq $((${#wanted[@]} + 1)) ]]' 10 \
    || fail "no monitor plugged in: $(monitor_areas | tr '\n' ',')"
  wait_until 'covers_right && [[ $(covers | wc -l) -eq ${#wanted[@]} ]]' 5 \
    || fail "with a monitor plugged in: $(covers_wrong)"
  picture -plugged
  kill "$consumer" "$cast" 2>/dev/null || true
  wait_until '[[ $(monitor_areas | wc -l) -eq ${#wanted[@]} ]]' 10 \
    || fail "the monitor stayed: $(monitor_areas | tr '\n' ',')"
  wait_until 'covers_right && [[ $(covers | wc -l) -eq $((${#wanted[@]} - 1)) ]]' 5 \
    || fail "with the monitor unplugged: $(covers_wrong)"
  wait_until '[[ "$(active_window)" == "$win" ]]' 5 \
    || fail "the break window lost the focus to $(title_of "$(active_window)")"
fi

step "the covers go at the end of the break"
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:00 min" ]]' 40 \
  || fail "the break did not end: $(title_of "$win")"
wait_until '[[ -z "$(covers)" ]]' 5 || fail "covers after the end: $(covers)"
focus "$win"
press alt+F4
wait_until '! program_running' 5 || confirm_message
wait_until '! program_running' 10 || fail "Alt+F4 did not end the program"

step "the covers go with Alt+F4 during the break"
write_settings '[Limity]' 'prestavka=60'
empty_data_folder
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
