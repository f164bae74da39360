# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: a private X display with a real window manager, a
# temporary data directory, the built program started as a person would, and xdotool to
# drive it. ODP_WM names the window manager: openbox (the default), mutter or metacity.
set -euo pipefail

ODP_BIN="$1"
ODP_WM="${ODP_WM:-openbox}"
WORK=$(mktemp -d /tmp/odp-e2e.XXXXXX)
DATA="$WORK/data"
mkdir -p "$DATA"
# The program reads the settings file next to its executable: run a copy in the work dir.
cp "$ODP_BIN" "$WORK/odpocnik"
# With the sound helper beside it, as in the build folder.
sound_helper="$(dirname "$ODP_BIN")/odpocnik-sound"
if [[ -f "$sound_helper" ]]; then cp "$sound_helper" "$WORK/"; fi
PROGRAM="$WORK/odpocnik"
# A runtime folder of the test's own, for everything it starts (the program keeps its lock
# there, libICE its authority file): a break window of another test is none of its business.
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
INI="$WORK/odpocnik.INI"
PIDS=()

cleanup() {
  local rc=$?
  # Newest first: the program, then the window manager, the display last. A negative entry
  # is a whole process group: the window manager with all it started, such as the session
  # bus that dbus-run-session leaves running when only it is killed.
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill -- "${PIDS[i]}" 2>/dev/null || true; done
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
  echo "FAIL ($ODP_WM): $*" >&2
  [[ -n "${ODP_E2E_SHOT:-}" ]] && import -window root "$ODP_E2E_SHOT" 2>/dev/null
  exit 1
}

# $1: the screen's size (1280x800 unless given); $2: a command that sets the display up
# before the window manager comes, such as the monitors of a wider screen.
start_display() {
  # Xvfb picks a free display number itself, so tests may run side by side. No key repeat:
  # on a busy machine a tap held a moment too long would arrive twice (a second Esc closes
  # the message the first one opened). No reset when the last client leaves: on a loaded
  # machine the window manager, connecting just after the check below, was refused while
  # the server reset.
  local number="$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp -r -noreset 3>"$number" \
    >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  wait_until '[[ -s "$number" ]]' 10 || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(cat "$number")"
  wait_until 'xdpyinfo >/dev/null 2>&1' 5 || fail "Xvfb does not answer on $DISPLAY"
  [[ -n "${2:-}" ]] && "$2"
  start_window_manager
}

# A private session bus that the window manager and the program share (mutter offers its
# idle monitor there). Called before start_display; without it both GNOME window managers
# get a bus of their own.
start_session_bus() {
  local address="$WORK/bus-address"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address" >/dev/null 2>&1 &
  PIDS+=($!)
  wait_until '[[ -s "$address" ]]' 10 || fail "dbus-daemon did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
  export DBUS_SESSION_BUS_ADDRESS
  SHARED_SESSION_BUS=1
}

start_window_manager() {
  local log="$WORK/wm.log" own_bus=(dbus-run-session --)
  [[ -n "${SHARED_SESSION_BUS:-}" ]] && own_bus=()
  # Each in a process group of its own (setsid does not fork here: a background job of a
  # script leads no group), which cleanup ends whole.
  case "$ODP_WM" in
    openbox) setsid openbox >"$log" 2>&1 & ;;
    # Both GNOME window managers want a session bus; one of their own ends with their group.
    mutter) setsid "${own_bus[@]}" mutter --x11 --replace --sm-disable >"$log" 2>&1 & ;;
    metacity) setsid "${own_bus[@]}" metacity --replace --sm-disable >"$log" 2>&1 & ;;
    *) fail "unknown window manager '$ODP_WM'" ;;
  esac
  PIDS+=(-$!)
  # The window manager owns the screen once it has set the supporting-WM property.
  wait_until '[[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]' 15 \
    || { cat "$log" >&2; fail "$ODP_WM did not start"; }
}

# A data folder with an empty last-run file, diary and notes: a run with no history, and no
# box about a file missing.
empty_data_folder() { : > "$DATA/odpocnik.dat"; : > "$DATA/statistika.odn"; : > "$DATA/aktualne.txt"; }

write_settings() {  # lines of the settings file after cesta
  { printf '[Systemove]\r\ncesta=%s/\r\n' "$DATA"; printf '%s\r\n' "$@"; } > "$INI"
}

start_program() {  # the program's options, if any
  (cd "$WORK" && exec env -u QT_QPA_PLATFORM -u LC_ALL LANG=cs_CZ.UTF-8 "$PROGRAM" "$@" \
    >>"$WORK/program.log" 2>&1) &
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

title_of() { xdotool getwindowname "$1" 2>/dev/null; }
# The first mapped window of the program whose title matches the extended regular
# expression $1. Not xdotool's own --name: combined with --pid it matches either condition,
# and the name it matches is the legacy WM_NAME, which Qt writes undecodably when the
# program's locale is missing on the machine.
program_window_titled() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    if [[ "$(title_of "$w")" =~ $1 ]]; then echo "$w"; return 0; fi
  done
}
# Every mapped window of the program whose title matches $1, one a line.
program_windows_titled() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    if [[ "$(title_of "$w")" =~ $1 ]]; then echo "$w"; fi
  done
}
main_window() { program_window_titled '^Odpočník'; }
window_named() { program_window_titled "$1"; }
# The window's icon name (the title the desktop shows for it when minimised).
icon_name_of() { xprop -id "$1" _NET_WM_ICON_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
active_window() { xdotool getactivewindow 2>/dev/null || true; }
program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

# A message box of the program: a window of its process titled "Odpočník" or "Chyba".
message_box() { program_window_titled '^(Odpočník|Chyba)$'; }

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

# The window's outer rectangle, the window manager's frame included: "x y width height".
outer_geometry() {
  local x y w h left=0 right=0 top=0 bottom=0
  read -r x y w h < <(xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print x, y, w, h}') || true
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null \
    | sed -n 's/.*= //p' | tr -d ,) || true
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Seconds left in the caption of the break countdown ("...zbývá: 01:05 min" gives 65).
seconds_left() {
  local t; t=$(title_of "$1")
  [[ "$t" =~ zbývá:\ ([0-9]+):([0-9]+)\ min ]] || { echo -1; return; }
  echo $((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
}

# Whether some minute between two times (seconds since the epoch) reads $4 in the date
# format $3, so a check of the day or the time also holds across midnight.
reads_between() {
  local m
  for ((m = $1 / 60; m <= $2 / 60; m++)); do
    [[ "$(date -d "@$((m * 60))" "+$3")" == "$4" ]] && return 0
  done
  return 1
}

# Whether a pop-up of the program (a drop-down list, a menu) is open: a mapped
# override-redirect window of its process.
popup_open() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.*' 2>/dev/null); do
    [[ "$(xprop -id "$w" _NET_WM_PID 2>/dev/null)" == *" = $PROGRAM_PID" ]] || continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# The program's covers of the other screens while a break is stretched.
cover_windows() { program_windows_titled '^Přestávka$'; }
# Where they are: one "x y width height" a line, sorted.
covers() {
  local w
  for w in $(cover_windows); do outer_geometry "$w"; done | sort
}

# Another application's window (xmessage's, with options such as -geometry +X+Y) opened and
# given the focus; its process is $OTHER_PID, its window $OTHER_WINDOW.
focus_other_application() {
  xmessage -name other -title other "$@" "jiná aplikace" &
  OTHER_PID=$!
  PIDS+=($OTHER_PID)
  wait_until '[[ -n "$(xdotool search --name "^other$" 2>/dev/null)" ]]' 10 || fail "no other client"
  OTHER_WINDOW=$(xdotool search --name '^other$' | head -n1)
  focus "$OTHER_WINDOW"
}

# Another application brought over a cover at x y and given the focus is leaving: the break
# window $1 shows the reactivation countdown; given the focus back, its caption matches the
# glob $4 again (the break started anew).
leaving_over_cover() {
  local win="$1" again="$4"
  focus_other_application -geometry "+$2+$3"
  wait_until '[[ "$(title_of "$win")" == *"Aktivuji se"* ]]' 5 \
    || fail "leaving over the cover was not seen: $(title_of "$win")"
  kill "$OTHER_PID" 2>/dev/null || true
  focus "$win"
  wait_until '[[ "$(title_of "$win")" == $again ]]' 5 \
    || fail "the break did not start again: $(title_of "$win")"
}

# A Czech keyboard, as the person typing Czech has, for start_display's second argument:
# xdotool then finds each letter on a key. Without it, it binds a spare key to each letter
# in turn, and a client that reads the new binding only after the next one (a window
# manager regrabbing its keys on every change slows the server enough) types another letter.
czech_keyboard() { setxkbmap -layout cz; }

# Another application's window that someone types into (ODP_TYPING_WINDOW), given the focus;
# its process is $TYPING_PID, its window $TYPING_WINDOW, and all it holds is in $TYPED.
start_typing_window() {
  [[ -x "${ODP_TYPING_WINDOW:-}" ]] || fail "ODP_TYPING_WINDOW names no program"
  TYPED="$WORK/typed.txt"
  "$ODP_TYPING_WINDOW" "$TYPED" >>"$WORK/helper.log" 2>&1 &
  TYPING_PID=$!
  PIDS+=($TYPING_PID)
  wait_until '[[ -n "$(xdotool search --onlyvisible --pid "$TYPING_PID" 2>/dev/null)" ]]' 15 \
    || fail "the typing window did not appear"
  TYPING_WINDOW=$(xdotool search --onlyvisible --pid "$TYPING_PID" 2>/dev/null | head -n 1)
  focus "$TYPING_WINDOW"
  wait_until '[[ "$(active_window)" == "$TYPING_WINDOW" ]]' 10 \
    || fail "the typing window has no focus"
}
typed() { cat "$TYPED" 2>/dev/null || true; }
# Types $1 into whatever has the focus and waits until the typing window holds it whole.
type_into_typing_window() {
  local whole; whole="$(typed)$1"
  xdotool type --delay 40 "$1" 2>/dev/null || fail "xdotool could not type"
  wait_until '[[ "$(typed)" == "$whole" ]]' 20 \
    || fail "the typing window holds '$(typed)', not '$whole'"
}

# From now on, every window that the window manager calls active and every one that has the
# keyboard, in the order they came: $WORK/active.log has xprop's lines, $WORK/focus.log one
# window id (decimal) a line. The active window is told as it changes; the keyboard is asked
# twenty times a second.
watch_focus() {
  xprop -root -spy _NET_ACTIVE_WINDOW >"$WORK/active.log" 2>/dev/null &
  PIDS+=($!)
  (
    last=""
    while :; do
      now=$(xdotool getwindowfocus 2>/dev/null) || now=""
      [[ "$now" != "$last" ]] && echo "$now"
      last=$now
      sleep 0.05
    done
  ) >"$WORK/focus.log" &
  PIDS+=($!)
}
# Whether the window $1 was ever active or had the keyboard since watch_focus.
had_focus() {
  grep -qx "$1" "$WORK/focus.log" 2>/dev/null && return 0
  grep -qi "# $(printf '0x%x' "$1")\$" "$WORK/active.log" 2>/dev/null
}
# The windows that had the keyboard, in their order: "typing warning break" and so on, each
# id named by $2 ... as "id=name" pairs; any other as its id.
focus_history() {
  local id pair name out=""
  while read -r id; do
    [[ -z "$id" ]] && continue
    name=$id
    for pair in "$@"; do [[ "${pair%%=*}" == "$id" ]] && name=${pair#*=}; done
    out+="$name "
  done <"$WORK/focus.log"
  echo "${out% }"
}

# The push buttons of the window $1 as a person sees them, left to right: the middle of each,
# "x y" on the screen, one a line (buttons_in.py finds them in a picture of the window).
buttons_of() {
  local x y _ left top width height
  read -r x y _ _ < <(xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y, 0, 0}')
  [[ -n "$x" ]] || return 0
  import -window "$1" -depth 8 pgm:- 2>/dev/null | python3 "$(dirname "${BASH_SOURCE[0]}")/buttons_in.py" \
    | while read -r left top width height; do
        echo "$((x + left + width / 2)) $((y + top + height / 2))"
      done
}
# The buttons of the window $1 once it shows $2 of them (a window just mapped may not be drawn
# yet): BUTTONS, one "x y" each, left to right. Fails where it shows another number.
wait_for_buttons() {
  local window="$1" count="$2"
  wait_until 'mapfile -t BUTTONS < <(buttons_of "$window"); ((${#BUTTONS[@]} == count))' 10
}
# A click with the pointer at x y, as a person's hand does it: the pointer goes there first.
click_at() {
  xdotool mousemove --sync "$1" "$2" 2>/dev/null || true
  xdotool click 1 2>/dev/null || true
}

# The program's mapped windows of one window type (_NET_WM_WINDOW_TYPE_$1: UTILITY, NORMAL...).
program_windows_of_type() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    [[ "$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null)" == *"= _NET_WM_WINDOW_TYPE_$1"* ]] \
      && echo "$w"
  done
}
# A scheduled start's own warning: the program's tool window, titled as the break window is.
warning_window() { program_windows_of_type UTILITY | head -n 1; }
# The break window itself, whose title is the program's name and the time left.
break_window() {
  local w
  for w in $(program_windows_of_type NORMAL); do
    [[ "$(title_of "$w")" == Odpočník* ]] && { echo "$w"; return 0; }
  done
}
log_has() { grep -qF "$1" "$WORK/program.log" 2>/dev/null; }
# Whether a program owns the name $1 on the session bus.
bus_name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
