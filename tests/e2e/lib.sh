# Shared by the end-to-end tests: a private X display with openbox, a temporary data
# directory, the built program started as a person would, and xdotool to drive it.
set -euo pipefail

ODP_BIN="$1"
WORK=$(mktemp -d /tmp/odp-e2e.XXXXXX)
DATA="$WORK/data"
mkdir -p "$DATA"
# The program reads the settings file next to its executable: run a copy in the work dir.
cp "$ODP_BIN" "$WORK/odpocnik"
PROGRAM="$WORK/odpocnik"
INI="$WORK/odpocnik.INI"
PIDS=()

cleanup() {
  local rc=$?
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [[ $rc -ne 0 ]]; then
    echo "--- data directory:"; ls -la "$DATA" || true
    [[ -f "$WORK/program.log" ]] && { echo "--- program output:"; tail -n 30 "$WORK/program.log"; }
  fi
  rm -rf "$WORK"
  exit $rc
}
trap cleanup EXIT

step() { echo "-- $*"; }
fail() {
  echo "FAIL: $*" >&2
  [[ -n "${ODP_E2E_SHOT:-}" ]] && import -window root "$ODP_E2E_SHOT" 2>/dev/null
  exit 1
}

start_display() {
  local n
  for n in $(seq 90 140); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
    openbox >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    # openbox owns the screen once it has set the supporting-WM property.
    for i in $(seq 1 100); do
      [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]] && return 0
      sleep 0.05
    done
    fail "openbox did not start"
  done
  fail "no free display number"
}

write_settings() {  # lines of the settings file after cesta
  { printf '[Systemove]\r\ncesta=%s/\r\n' "$DATA"; printf '%s\r\n' "$@"; } > "$INI"
}

start_program() {
  (cd "$WORK" && exec env -u QT_QPA_PLATFORM -u LC_ALL LANG=cs_CZ.UTF-8 "$PROGRAM" >>"$WORK/program.log" 2>&1) &
  PROGRAM_PID=$!
  PIDS+=($PROGRAM_PID)
}

# Polls a condition (a shell command) for up to $2 seconds (default 10).
wait_until() {
  local what="$1" limit="${2:-10}" i
  for i in $(seq 1 $((limit * 20))); do
    eval "$what" && return 0
    sleep 0.05
  done
  return 1
}

main_window() { xdotool search --pid "$PROGRAM_PID" --name '^Odpočník' 2>/dev/null | head -n 1; }
window_named() { xdotool search --pid "$PROGRAM_PID" --name "$1" 2>/dev/null | head -n 1; }
title_of() { xdotool getwindowname "$1" 2>/dev/null; }
active_window() { xdotool getactivewindow 2>/dev/null || true; }
program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

# A message box of the program: a window of its process titled "Odpočník" or "Chyba".
message_box() { xdotool search --pid "$PROGRAM_PID" --name '^(Odpočník|Chyba)$' 2>/dev/null | head -n 1; }

# Confirms the open message box with Enter.
confirm_message() {
  wait_until '[[ -n "$(message_box)" ]]' 10 || fail "no message box appeared"
  local box; box=$(message_box)
  focus "$box"
  press Return
  # The next message may follow at once, even in a window of the same id: give this one a
  # moment to go rather than waiting for no box at all.
  wait_until '[[ -z "$(message_box)" ]]' 1 || true
}

# Real key presses (XTEST) to whatever has the focus, as a person types; the window
# manager sees them first, so Alt+F4 arrives as its close request.
press() { xdotool key --delay 30 "$@" 2>/dev/null || true; }
# Activates a window unless it already is the active one (--sync can hang then).
focus() {
  [[ "$(active_window)" == "$1" ]] && return 0
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  wait_until '[[ "$(active_window)" == "$1" ]]' 1 || true
}

screenshot() { import -window root "$1" 2>/dev/null || true; }
