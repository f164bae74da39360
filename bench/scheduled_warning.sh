#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a scheduled start costs while it warns: resident memory and CPU per minute of the
# process during its warning, shown by the program's own window (no notification server)
# and as a notification (a server mocked on a private session bus), beside a start from the
# menu counting its break; and the shared libraries each maps, so that what the warning
# adds to the program shows. Medians of RUNS runs under Xvfb with openbox.
# Usage: bench/scheduled_warning.sh BUILD_DIR [RUNS] [SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-3}"; seconds="${3:-20}"
source "$(dirname "$0")/measure.sh" "$build" "$seconds"

libraries() { grep -o '/[^ ]*\.so[^ /]*$' /proc/"$1"/maps | sort -u; }

# warned WHAT: starts one scheduled start, measures it from its warning; prints "rss cpu".
warned() {
  local log="$WORK/warned.log" pid c0 c1 rss
  : > "$log"
  (cd "$WORK" && exec env LANG=cs_CZ.UTF-8 "$PROGRAM" --podle-rozvrhu 2>"$log" >/dev/null) &
  pid=$!
  wait_until "grep -q 'upozorňuji' '$log'" 20 || { kill $pid; echo "NA NA"; return; }
  sleep 2  # the window or the notification is up
  rss=$(awk '/^VmRSS:/ {print $2}' /proc/$pid/status)
  libraries $pid > "$WORK/libs.$1"
  c0=$(cpu_ns $pid); sleep "$seconds"; c1=$(cpu_ns $pid)
  kill $pid; wait $pid 2>/dev/null || true
  echo "$rss $(( (c1 - c0) * 60 / seconds / 1000000 ))"
}

# For the scheduled starts a warning longer than the measurement, so nothing ends it.
warning_settings() {
  write_settings '[Limity]' 'prestavka=120' '[Rozvrh]' "upozorneni=$((seconds + 30))" \
    'nejdelsi_cekani=0' 'prirozena_prestavka=0'
}
warning_settings
: > "$WORK/menu.txt"; : > "$WORK/window.txt"; : > "$WORK/notification.txt"
server_bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | head -n 2 | tr '\n' ' ')
bus_address=${server_bus%% *}; bus_pid=${server_bus##* }; bus_pid=${bus_pid%% }
PIDS+=("$bus_pid")
DBUS_SESSION_BUS_ADDRESS="$bus_address" /usr/bin/python3 -m dbusmock --template \
  notification_daemon -p '{"capabilities": "body actions"}' >/dev/null 2>&1 &
PIDS+=($!)
for _ in $(seq 1 "$runs"); do
  measure "$seconds" env -u DBUS_SESSION_BUS_ADDRESS "$PROGRAM" | awk '{print $2, $4}' \
    >> "$WORK/menu.txt"
  (cd "$WORK" && exec env -u DBUS_SESSION_BUS_ADDRESS "$PROGRAM" >/dev/null 2>&1) &
  menu_pid=$!
  sleep 3; libraries "$menu_pid" > "$WORK/libs.menu"; kill "$menu_pid"; wait "$menu_pid" || true
  DBUS_SESSION_BUS_ADDRESS= warned window >> "$WORK/window.txt"
  DBUS_SESSION_BUS_ADDRESS="$bus_address" warned notification >> "$WORK/notification.txt"
done
printf '%-40s %8s %12s\n' "" "rss kB" "cpu ms/min"
for name in menu window notification; do
  label=$([[ $name == menu ]] && echo "start from the menu, counting" ||
          echo "scheduled start warning ($name)")
  printf '%-40s %8s %12s\n' "$label" "$(cut -d' ' -f1 "$WORK/$name.txt" | median)" \
    "$(cut -d' ' -f2 "$WORK/$name.txt" | median)"
done
echo "shared libraries: menu $(wc -l < "$WORK/libs.menu"), warning window $(wc -l < "$WORK/libs.window"), notification $(wc -l < "$WORK/libs.notification")"
# The look's own sources (PulseAudio's client, GSettings, PipeWire) are loaded by any
# scheduled start; anything else here would be the warning's.
echo "mapped by a scheduled start and not by a start from the menu:" \
  "$(comm -13 "$WORK/libs.menu" <(sort -u "$WORK/libs.window" "$WORK/libs.notification") | xargs -r -n1 basename | tr '\n' ' ')"
echo "medians of $runs runs, ${seconds} s of warning each; load $(cut -d' ' -f1-3 /proc/loadavg)"
