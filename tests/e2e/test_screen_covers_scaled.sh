#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screens of mixed scales, as on an X11 desk where Qt is told each screen's factor: the
# window's own at 1, beside it one at a higher factor, below it one more at 1. Each cover
# fills its screen to the pixel, and the one on the scaled screen draws its text at that
# scale (its clock and break line that many times the size on the screen at 1).
source "$(dirname "$0")/lib.sh"

three_monitors() {
  xrandr --setmonitor left 1280/339x800/212+0+0 screen >/dev/null
  xrandr --setmonitor right 1024/270x768/203+1280+0 none >/dev/null
  xrandr --setmonitor below 1024/270x768/203+0+800 none >/dev/null
}
start_display 2304x1568 three_monitors
[[ "$(xrandr --listmonitors | head -n 1)" == "Monitors: 3" ]] || fail "no three monitors"
xdotool mousemove 400 300

# The size of what a cover shows, "width height": the box around all that is not its
# background, in a picture of the screen, away from the edges (where a window manager may
# draw the break window's shadow).
drawn_size() {  # picture, then the area "x y width height"
  local x y w h
  read -r x y w h <<<"$2"
  convert "$1" -crop "$((w - 80))x$((h - 80))+$((x + 40))+$((y + 40))" +repage -fuzz 5% -trim \
    -format '%w %h\n' info:
}
# Both covers' drawn sizes, "width height width height", once two pictures in a row agree: a
# compositing window manager shows a new window growing into place.
drawn_sizes() {
  import -window root "$shot" 2>/dev/null || return 1
  sizes="$(drawn_size "$shot" "1280 0 1024 768") $(drawn_size "$shot" "0 800 1024 768")"
  [[ "$sizes" == "${last_sizes:-}" ]] && return 0
  last_sizes=$sizes
  return 1
}

write_settings '[Limity]' 'prestavka=60' 'obnoveni=600'
for factor in 2 2.5; do
  step "the right screen at $factor"
  empty_data_folder
  QT_SCREEN_SCALE_FACTORS="left=1;right=$factor;below=1" start_program
  wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
  win=$(main_window)
  focus "$win"
  wait_until '[[ "$(covers)" == $'"'"'0 800 1024 768\n1280 0 1024 768'"'"' ]]' 15 \
    || fail "covers at $factor: $(covers | tr '\n' ',')"
  # Both show the same clock (a second may tick between the picture's rows, never its size).
  wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:5"* ]]' 15 || fail "no break: $(title_of "$win")"
  shot="$WORK/scaled-$factor.png" last_sizes=""
  wait_until drawn_sizes 10 || fail "the covers do not settle: $last_sizes"
  [[ -n "${ODP_E2E_SHOTS:-}" ]] && cp "$shot" "$ODP_E2E_SHOTS/scaled-$factor-$ODP_WM.png"
  read -r sw sh bw bh <<<"$sizes"
  # Crisp: drawn at the screen's own factor, not at 1 and stretched (X11 stretches nothing),
  # give or take a pixel of the glyphs' rounding a line.
  awk -v f="$factor" -v sw="$sw" -v sh="$sh" -v bw="$bw" -v bh="$bh" 'BEGIN {
    exit !(bw > 50 && bh > 20 && sw / bw > f * 0.9 && sw / bw < f * 1.1 &&
           sh / bh > f * 0.9 && sh / bh < f * 1.1) }' \
    || fail "at $factor the cover draws ${sw}x$sh, at 1 ${bw}x$bh"
  press alt+F4
  wait_until '[[ -n "$(message_box)" ]]' 10 && confirm_message
  wait_until '! program_running' 10 || fail "Alt+F4 during the break did not end the program"
done
echo "PASS"
