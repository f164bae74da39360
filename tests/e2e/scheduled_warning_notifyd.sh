#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A scheduled start's warning through a real notification server that draws the actions as
# buttons (Xfce's), on the test's own session bus, while someone types into another
# application's window: "Odložit o 1 minutu" moves the break by a minute, the second warning
# offers only "Přestávka hned", and that opens the break.
source "$(dirname "$0")/lib.sh"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-system-bus"
start_session_bus
start_display 1280x800 czech_keyboard
empty_data_folder

# The server and its settings daemon, as the bus would start them (their service files say
# where they are), on the test's bus, with folders and settings of the test's own.
service_program() {
  sed -n 's/^Exec=//p' "/usr/share/dbus-1/services/$1.service" 2>/dev/null | head -n 1
}
xfconfd=$(service_program org.xfce.Xfconf)
notifyd=$(service_program org.xfce.xfce4-notifyd.Notifications)
[[ -x "$xfconfd" && -x "$notifyd" ]] || fail "xfce4-notifyd is not installed"
private=(env HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_CACHE_HOME="$WORK/home/cache"
  XDG_DATA_HOME="$WORK/home/data" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1)
mkdir -p "$WORK/home"
"${private[@]}" "$xfconfd" >>"$WORK/notifyd.log" 2>&1 &
PIDS+=($!)
wait_until 'bus_name_owned org.xfce.Xfconf' 15 || fail "xfconfd did not start: $(cat "$WORK/notifyd.log")"
"${private[@]}" "$notifyd" >>"$WORK/notifyd.log" 2>&1 &
NOTIFYD_PID=$!
PIDS+=($NOTIFYD_PID)
wait_until 'bus_name_owned org.freedesktop.Notifications' 15 \
  || fail "xfce4-notifyd did not start: $(cat "$WORK/notifyd.log")"
# What the program asks of the server, one Notify call a block.
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications'" \
  >"$WORK/notify.log" 2>&1 &
PIDS+=($!)
wait_until '[[ -s "$WORK/notify.log" ]]' 10 || fail "dbus-monitor did not start"
# The arguments of the $1-th Notify call (from 1). A message's first line is not indented.
notify_call() {
  awk -v n="$1" '/^[a-z]/ { inside = /member=Notify$/ && ++call == n } inside' "$WORK/notify.log"
}
notification_window() { xdotool search --onlyvisible --pid "$NOTIFYD_PID" 2>/dev/null | head -n 1; }

write_settings '[Limity]' 'prestavka=3600' '[Rozvrh]' 'prirozena_prestavka=0' \
  'nejdelsi_cekani=0' 'upozorneni=10' 'odlozeni=1' 'max_odlozeni=1'
SENTENCE="Píšu dál, přestávka počká."
start_typing_window
watch_focus

step "the warning is the server's notification with two buttons, and the typing goes on"
start_program --podle-rozvrhu
wait_until '[[ -n "$(notification_window)$(break_window)" ]]' 20 \
  || fail "neither a notification nor the break came"
first=$(notification_window)
[[ -n "$first" ]] || fail "the break window came without a warning"
[[ -z "$(break_window)$(warning_window)" ]] || fail "a window of the program came with the notification"
log_has "upozorňuji, že přestávka brzy začne" || fail "the journal does not say it warns"
notify_call 1 | grep -qF 'string "Přestávka za 10 sekund"' || fail "the notification: $(notify_call 1)"
for action in odlozit "Odložit o 1 minutu" hned "Přestávka hned"; do
  notify_call 1 | grep -qF "string \"$action\"" || fail "the notification offers no '$action'"
done
type_into_typing_window "$SENTENCE"
wait_for_buttons "$first" 2 \
  || fail "the notification shows ${#BUTTONS[@]} buttons, not Odložit and Přestávka hned"

step "Odložit o 1 minutu: the notification goes, the break waits a minute"
postponed=$(date +%s%N)
# shellcheck disable=SC2086 # "x y"
click_at ${BUTTONS[0]}
wait_until 'log_has "přestávka je odložena"' 10 || fail "the journal does not say the break is postponed"
wait_until '[[ -z "$(notification_window)" ]]' 10 || fail "the notification stayed after Odložit"
# The second warning comes when the minute is up; the break window never before it.
wait_until '[[ -n "$(notification_window)$(break_window)" ]]' 120 \
  || fail "nothing came after the postponed minute"
second=$(notification_window)
[[ -n "$second" && -z "$(break_window)" ]] || fail "the break window came during the postpone"
(($(date +%s%N) - postponed >= 59 * 10 ** 9)) || fail "the second warning came before the minute was up"
(($(grep -c 'member=Notify$' "$WORK/notify.log") == 2)) || fail "not two Notify calls: $(cat "$WORK/notify.log")"
notify_call 2 | grep -qF 'string "hned"' || fail "the second notification: $(notify_call 2)"
! notify_call 2 | grep -qF 'string "odlozit"' || fail "the second notification offers another postpone"

step "Přestávka hned, the only button left: the break window opens"
wait_for_buttons "$second" 1 \
  || fail "the second notification shows ${#BUTTONS[@]} buttons, not Přestávka hned alone"
# shellcheck disable=SC2086 # "x y"
click_at ${BUTTONS[0]}
wait_until '[[ -n "$(break_window)" ]]' 15 || fail "no break window after Přestávka hned"
# Left alone, the second warning ends 10 s after the postponed minute at the earliest.
(($(date +%s%N) - postponed < 70 * 10 ** 9)) || fail "the break came at the warning's end, not at the click"
log_has "přestávka začíná" || fail "the journal does not say the break starts"
wait_until '[[ -z "$(notification_window)" ]]' 10 || fail "the notification stayed over the break window"
[[ "$(typed)" == "$SENTENCE" ]] || fail "the typing window got '$(typed)'"
for w in "$first" "$second"; do ! had_focus "$w" || fail "the notification had the keyboard"; done
echo "keyboard ($ODP_WM): $(focus_history "$TYPING_WINDOW=psaní" "$(break_window)=přestávka")"

step "the postpone is in the data folder"
[[ -f "$DATA/odlozene.odn" ]] || fail "no odlozene.odn in the data folder"
grep -qxE $'[0-9]{6} 1\r' "$DATA/odlozene.odn" && (($(wc -l <"$DATA/odlozene.odn") == 1)) \
  || fail "odlozene.odn holds '$(cat -A "$DATA/odlozene.odn")', not one postpone"
echo "PASS"
