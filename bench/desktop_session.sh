# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after tests/e2e/lib.sh: `start_desktop_session` starts what a GNOME or KDE session
# has running before any program of the user starts: a 1920x1080 display, a session bus and
# a system bus of their own, openbox, a tray, and the accessibility bus, which a session's
# autostart launches and which answers org.a11y.Bus.GetAddress by the time programs start,
# with accessibility switched on.
# Everything runs on private sockets in $WORK and ends with the work folder's cleanup.

bus_config() {  # TYPE SOCKET: a bus that lets everything through, as a user's session bus does
  cat <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$1</type>
  <listen>unix:path=$2</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
}

start_bus() {  # TYPE: starts the bus; BUS_ADDRESS is its address
  local socket="$WORK/$1_bus"
  bus_config "$1" "$socket" > "$WORK/$1_bus.conf"
  dbus-daemon --config-file="$WORK/$1_bus.conf" --nofork --nopidfile >"$WORK/$1_bus.log" 2>&1 &
  PIDS+=($!)
  wait_until "[[ -S '$socket' ]]" 10 || fail "the $1 bus did not start"
  BUS_ADDRESS="unix:path=$socket"
}

start_desktop_session() {
  local number="$WORK/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -r -noreset 3>"$number" \
    >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  wait_until '[[ -s "$number" ]]' 10 || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(cat "$number")"
  wait_until 'xdpyinfo >/dev/null 2>&1' 5 || fail "Xvfb does not answer on $DISPLAY"
  start_bus system
  export DBUS_SYSTEM_BUS_ADDRESS="$BUS_ADDRESS"
  start_bus session
  export DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  export XDG_CURRENT_DESKTOP=openbox XDG_SESSION_TYPE=x11
  ODP_WM=openbox start_window_manager
  trayer --edge bottom --align right --widthtype request --height 24 >"$WORK/tray.log" 2>&1 &
  PIDS+=($!)
  wait_until 'xdotool search --class trayer >/dev/null 2>&1' 10 || fail "the tray did not start"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/a11y.log" 2>&1 &
  PIDS+=($!)
  wait_until 'gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
              --method org.a11y.Bus.GetAddress >/dev/null 2>&1' 10 \
    || fail "the accessibility bus does not answer: $(cat "$WORK/a11y.log")"
  # With assistive technologies switched on, as a desktop with a screen reader or any other
  # accessibility setting on has it, Qt registers every widget with the bus.
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
}
