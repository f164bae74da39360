#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program through Xwayland under a headless Wayland compositor, and a native Wayland
# window of another program taking the focus. ODP_WM names the compositor:
#   sway            refuses the program's request to come to the front and only marks the
#                   window urgent: the break stays away and counts nothing while the
#                   compositor's active window is another program's; focusing the window is
#                   the return.
#   mutter-wayland  (GNOME) and kwin-wayland (KDE Plasma) let the window come back by itself.
# Exits 77 (skipped) with a line saying why where the compositor cannot run here.
source "$(dirname "$0")/lib.sh"
skip() { echo "SKIP ($ODP_WM): $*"; exit 77; }
[[ -n "${ODP_FULLSCREEN_WINDOW:-}" ]] || fail "ODP_FULLSCREEN_WINDOW names no window program"
command -v Xwayland >/dev/null || skip "Xwayland is not installed"

# The compositor's own folder: its runtime folder, its configuration, what it tells.
COMPOSITOR_DIR=$(mktemp -d /tmp/odp-wayland.XXXXXX)
chmod 0700 "$COMPOSITOR_DIR"
trap 'rc=$?; end_compositor; exit $rc' EXIT
end_compositor() {
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill -- "${PIDS[i]}" 2>/dev/null || true; done
  PIDS=()
  wait 2>/dev/null || true
  rm -rf "$COMPOSITOR_DIR"
  cleanup
}
SOCKET="odp-$(basename "$COMPOSITOR_DIR")"
told="$COMPOSITOR_DIR/display"
# Run by the compositor once it is up, with the X display of its Xwayland.
cat >"$COMPOSITOR_DIR/tell" <<TELL
#!/bin/sh
echo "\$DISPLAY \${XAUTHORITY:-}" > $told.tmp && mv $told.tmp $told
TELL
chmod 0755 "$COMPOSITOR_DIR/tell"

start_sway() {
  for tool in sway swaymsg; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
  # sway refuses to run as root: as root it runs as an ordinary user, in a folder of that
  # user's own, and lets root's clients onto its Xwayland display.
  local as_user=()
  if [[ $(id -u) -eq 0 ]]; then
    id nobody >/dev/null 2>&1 || skip "no ordinary user to run sway as"
    chown nobody "$COMPOSITOR_DIR"
    as_user=(runuser -u nobody --)
  fi
  cat >"$COMPOSITOR_DIR/config" <<CONFIG
xwayland enable
output HEADLESS-1 resolution 1280x800
exec $COMPOSITOR_DIR/tell
CONFIG
  # In a process group of its own, which the cleanup ends whole.
  setsid "${as_user[@]}" env -i PATH="$PATH" HOME="$COMPOSITOR_DIR" \
    XDG_RUNTIME_DIR="$COMPOSITOR_DIR" WAYLAND_DISPLAY="$SOCKET" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$COMPOSITOR_DIR/config" >"$WORK/wm.log" 2>&1 &
  PIDS+=(-$!)
  wait_until '[[ -s "$told" ]]' 15 || { cat "$WORK/wm.log" >&2; fail "sway did not start"; }
  SWAYSOCK=$(ls "$COMPOSITOR_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1)
  [[ -n "$SWAYSOCK" ]] || fail "sway has no IPC socket"
  export SWAYSOCK
  read -r DISPLAY _ <"$told"
  export DISPLAY
  if [[ ${#as_user[@]} -gt 0 ]]; then
    wait_until '"${as_user[@]}" env DISPLAY="$DISPLAY" xhost +SI:localuser:root >/dev/null 2>&1' \
      10 || fail "the Xwayland display $DISPLAY does not let root's clients in"
  fi
}

start_mutter_wayland() {
  command -v mutter >/dev/null || skip "mutter is not installed"
  setsid dbus-run-session -- env XDG_RUNTIME_DIR="$COMPOSITOR_DIR" mutter --wayland --headless \
    --virtual-monitor 1280x800 --wayland-display "$SOCKET" --sm-disable >"$WORK/wm.log" 2>&1 &
  PIDS+=(-$!)
  # Mutter says which display its Xwayland serves and keeps the key to it in its folder.
  wait_until 'grep -q "Using public X11 display" "$WORK/wm.log"' 15 \
    || { cat "$WORK/wm.log" >&2; fail "mutter did not start"; }
  DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/wm.log" | head -n 1)
  XAUTHORITY=$(ls "$COMPOSITOR_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
  export DISPLAY XAUTHORITY
}

start_kwin_wayland() {
  local kwin
  kwin=$(command -v kwin_wayland) || skip "kwin_wayland is not installed"
  # A plain copy: where a sandbox refuses the file capability of the installed one, that
  # one does not start at all.
  mkdir "$COMPOSITOR_DIR/bin"
  cp "$kwin" "$COMPOSITOR_DIR/bin/kwin_wayland"
  setsid dbus-run-session -- env XDG_RUNTIME_DIR="$COMPOSITOR_DIR" \
    "$COMPOSITOR_DIR/bin/kwin_wayland" --virtual --xwayland --socket "$SOCKET" --width 1280 \
    --height 800 "$COMPOSITOR_DIR/tell" >"$WORK/wm.log" 2>&1 &
  PIDS+=(-$!)
  wait_until '[[ -s "$told" ]]' 20 || { cat "$WORK/wm.log" >&2; fail "kwin_wayland did not start"; }
  local auth
  read -r DISPLAY auth <"$told"
  export DISPLAY
  if [[ -n "$auth" ]]; then export XAUTHORITY="$auth"; fi
}

case "$ODP_WM" in
  sway) start_sway ;;
  mutter-wayland) start_mutter_wayland ;;
  kwin-wayland) start_kwin_wayland ;;
  *) fail "unknown compositor '$ODP_WM'" ;;
esac
wait_until 'xdpyinfo >/dev/null 2>&1' 10 || fail "Xwayland does not answer on $DISPLAY"

net_active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p'; }
# Whether sway marks the program's window urgent.
urgent() {
  swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    if (node.get("name") or "").startswith("Odpočník") and node.get("urgent"):
        return True
    return any(walk(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
sys.exit(0 if walk(json.load(sys.stdin)) else 1)'
}
sway_focus() { swaymsg "$1 focus" >/dev/null 2>&1 || true; }
# Whether the window carries the urgency hint (WM_HINTS flags, XUrgencyHint).
urgency_hint() {
  local flags
  flags=$(xprop -id "$1" -notype 32x ' $0\n' WM_HINTS 2>/dev/null | awk '{print $2}')
  [[ -n "$flags" ]] && (((flags & 0x100) != 0))
}

write_settings '[Limity]' 'prestavka=100' 'obnoveni=2'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
ours=$(printf 0x%x "$win")
[[ "$ODP_WM" == sway ]] && sway_focus '[title="^Odpočník"]'
wait_until '[[ "$(net_active)" == "$ours" ]]' 5 || fail "the window never became active: $(net_active)"

step "a native Wayland window takes the focus"
env XDG_RUNTIME_DIR="$COMPOSITOR_DIR" WAYLAND_DISPLAY="$SOCKET" QT_QPA_PLATFORM=wayland \
  "$ODP_FULLSCREEN_WINDOW" plain >"$WORK/other.log" 2>&1 &
PIDS+=($!)
if [[ "$ODP_WM" == sway ]]; then
  wait_until 'swaymsg -t get_tree 2>/dev/null | grep -q "\"name\": \"jiná aplikace\""' 10 \
    || { cat "$WORK/other.log" >&2; fail "no native Wayland window"; }
  sway_focus '[title="^jiná aplikace$"]'
fi
wait_until '[[ "$(net_active)" == "0x0" ]]' 10 \
  || { cat "$WORK/other.log" >&2; fail "the native window did not take the focus: $(net_active)"; }
wait_until '[[ "$(title_of "$win")" == *"Aktivuji se za: 00:01 min - - -" ]]' 5 \
  || fail "no reactivation countdown: $(title_of "$win")"

if [[ "$ODP_WM" != sway ]]; then
  step "the window comes back in front by itself"
  wait_until '[[ "$(net_active)" == "$ours" ]]' 5 || fail "the window did not come back: $(net_active)"
  wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá: 01:3"?" min" ]]' 5 \
    || fail "the break did not restart from its full length: $(title_of "$win")"
  echo "PASS"
  exit 0
fi

step "the attempt to come back is refused: nothing counts while another window is active"
samples=0
while [[ "$(title_of "$win")" != *"Aktivuji se za: -00:03 min"* ]]; do
  ((++samples <= 200)) || fail "the countdown did not run below zero: $(title_of "$win")"
  [[ "$(net_active)" == "0x0" ]] || fail "the compositor made another window active: $(net_active)"
  [[ "$(title_of "$win")" != *"zbývá"* ]] || fail "the break counts while away: $(title_of "$win")"
  sleep 0.05
done
urgent || fail "sway does not mark the window urgent"
urgency_hint "$win" || fail "the window does not ask for attention"

step "focusing the window is the return"
sway_focus '[title="^Odpočník"]'
wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá: 01:3"?" min" ]]' 5 \
  || fail "the break did not restart from its full length: $(title_of "$win")"
wait_until '[[ "$(icon_name_of "$win")" == "Odpocnik:o)" ]]' 5 \
  || fail "the icon name did not return: $(icon_name_of "$win")"
wait_until '! urgency_hint "$win"' 5 || fail "the window still asks for attention"
echo "PASS"
