#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A scheduled start's warning where the desktop has no notification server: the program's own
# small window in the corner, while someone types into another application's window. The
# typing goes on undisturbed, the warning takes the keyboard neither when it appears nor when
# it is clicked, and its "Přestávka hned" opens the break at once.
source "$(dirname "$0")/lib.sh"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-system-bus"
# A session bus with no notification server on it.
start_session_bus
start_display 1280x800 czech_keyboard
empty_data_folder
# A long break (the idle time of a fresh display must not count as someone away), nobody
# counted away and nothing to wait for: the look says break now, and the warning comes first.
write_settings '[Limity]' 'prestavka=3600' \
  '[Rozvrh]' 'prirozena_prestavka=0' 'nejdelsi_cekani=0' 'upozorneni=15'
SENTENCE="Píšu dál, přestávka počká."
start_typing_window
watch_focus

step "the warning comes before the break, in the corner, and leaves the keyboard where it is"
launched=$(date +%s%N)
start_program --podle-rozvrhu
wait_until '[[ -n "$(warning_window)$(break_window)" ]]' 20 \
  || fail "neither the warning nor the break came"
warning=$(warning_window)
[[ -n "$warning" ]] || fail "the break window came without a warning"
[[ -z "$(break_window)" ]] || fail "the break window came with the warning"
log_has "upozorňuji, že přestávka brzy začne" || fail "the journal does not say it warns"
[[ "$(title_of "$warning")" == "Odpočník:o)" ]] || fail "the warning is titled '$(title_of "$warning")'"
read -r x y w h < <(outer_geometry "$warning")
((x + w <= 1280 && x + w > 1280 - 40 && y + h <= 800 && y + h > 800 - 40)) \
  || fail "the warning is at $x,$y (${w}x$h), not in the bottom-right corner"
[[ "$(active_window)" == "$TYPING_WINDOW" ]] || fail "the warning took the active window"

step "a click on the warning's text and typing while it shows: every letter in the other window"
click_at $((x + w / 3)) $((y + h / 5))
type_into_typing_window "$SENTENCE"
[[ -n "$(warning_window)" ]] || fail "the warning went before its time"
[[ -z "$(break_window)" ]] || fail "the break came during the warning"

step "Přestávka hned opens the break at once, and the warning goes"
wait_for_buttons "$warning" 2 \
  || fail "the warning shows ${#BUTTONS[@]} buttons, not Odložit and Přestávka hned"
# shellcheck disable=SC2086 # "x y"
click_at ${BUTTONS[1]}
wait_until '[[ -n "$(break_window)" ]]' 15 || fail "no break window after Přestávka hned"
opened=$(date +%s%N)
# Left alone, the warning ends 15 s after the start at the earliest: a break before then is
# the click's.
((opened - launched < 15 * 10 ** 9)) \
  || fail "the break came $(((opened - launched) / 10 ** 6)) ms after the start: at the warning's end"
log_has "přestávka začíná" || fail "the journal does not say the break starts"
wait_until '[[ -z "$(warning_window)" ]]' 10 || fail "the warning stayed over the break window"
[[ "$(typed)" == "$SENTENCE" ]] || fail "the typing window got '$(typed)'"
history=$(focus_history "$TYPING_WINDOW=psaní" "$warning=upozornění" "$(break_window)=přestávka")
echo "keyboard ($ODP_WM): $history"
! had_focus "$warning" || fail "the warning window had the keyboard: $history"
! bus_name_owned org.freedesktop.Notifications || fail "a notification server was started"
echo "PASS"
