#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory and CPU per minute with the music playing, beside the same figures with no
# music, and the time from the click on Play to the first sound, as medians of several runs
# under Xvfb with openbox. Memory and CPU are those of the program and of every process it
# started, so a player in a helper process counts as well as one inside the program. The
# sound goes to a private PulseAudio server with a null sink, never to the machine's own;
# the first sound is the moment a stream on it plays (is not corked).
# Each run starts the program twice, as a person does: once left alone, once with a click
# on Play 2 s after the first paint. Both are measured alike: memory at 8 s, a few seconds
# after the music started; CPU from 12 s, past the stretch over the screen at the 10th
# second, for SECONDS. The program runs where it was built, so it finds what it loads
# beside itself; its settings file there is set aside for the run and put back afterwards.
# Usage: bench/music_playing.sh BUILD_DIR [RUNS] [SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${2:-3}"; seconds="${3:-30}"
here="$(cd "$(dirname "$0")" && pwd)"
binary="$build/odpocnik"
ini="$build/odpocnik.INI"; backup="$build/odpocnik.INI.before-music-bench"
[[ -x "$binary" ]] || { echo "no program at $binary" >&2; exit 2; }
[[ ! -e "$backup" ]] \
  || { echo "$backup is left from a run that was cut short: put it back as $ini" >&2; exit 2; }
for tool in pulseaudio pactl sox xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
# shellcheck source-path=SCRIPTDIR source=measure.sh
source "$here/measure.sh" "$build" "$seconds"

program_pid=""; settings=untouched
finish() {
  local rc=$?
  # The program goes before its settings file comes back, so it cannot write over it.
  if [[ -n "$program_pid" ]]; then
    kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true
  fi
  case "$settings" in
    backed_up) mv -f "$backup" "$ini" ;;
    created) rm -f "$ini" ;;
  esac
  (exit "$rc"); cleanup  # lib.sh's: ends the display and removes the work folder
}
trap finish EXIT

# The sample music lasts 13 s: repeated to two minutes it plays through the longest
# measurement, and is the same file whatever SECONDS is, so memory figures compare.
copies=()
for _ in 1 2 3 4 5 6 7 8 9; do copies+=("$here/../data/hudba.wav"); done
sox "${copies[@]}" "$DATA/hudba.wav"
if [[ -e "$ini" ]]; then cp -p "$ini" "$backup"; settings=backed_up; else settings=created; fi
# A ten-minute break, so it does not end during the measurement.
printf '[Systemove]\r\ncesta=%s/\r\n[Limity]\r\nprestavka=600\r\n' "$DATA" > "$ini"

pulse="$WORK/pulse"; mkdir -p "$pulse"
env HOME="$pulse" XDG_RUNTIME_DIR="$pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no --disable-shm=yes --log-target=stderr \
  --load="module-null-sink sink_name=bench_null" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" 2>"$WORK/pulse.log" &
PIDS+=($!)
export PULSE_SERVER="unix:$pulse/native"
wait_until "[[ -S '$pulse/native' ]] && pactl info >/dev/null 2>&1" 20 || {
  tail -n 20 "$WORK/pulse.log" >&2; echo "the private PulseAudio server did not start" >&2; exit 1
}

now_ns() { echo $(( 10#${EPOCHREALTIME//[!0-9]/} * 1000 )); }  # the locale's decimal sign
sleep_until() {
  local left=$(( $1 - $(now_ns) ))
  (( left <= 0 )) || sleep "$(awk -v n="$left" 'BEGIN {printf "%.3f", n / 1e9}')"
}

descendants() {  # the process and every process it started, one a line
  local child children
  echo "$1"
  read -ra children <<< "$(cat /proc/"$1"/task/*/children 2>/dev/null)"
  for child in "${children[@]}"; do descendants "$child"; done
}

vm_rss() { awk '/^VmRSS:/ {r = $2} END {print r + 0}' /proc/"$1"/status 2>/dev/null || true; }
rss_kb() {  # "total own": resident memory of the process and its descendants, and its own
  local pid total=0 r
  for pid in $(descendants "$1"); do r=$(vm_rss "$pid"); total=$(( total + ${r:-0} )); done
  echo "$total $(vm_rss "$1")"
}

# CPU time (ns) of the process and its descendants, alive or ended. Live threads give
# nanoseconds in schedstat; threads that ended count only in /proc/PID/stat, in whole ticks:
# the larger of the two loses neither. Processes that ended count in their parent's
# cutime+cstime once it has waited for them.
tree_cpu_ns() {
  local pid total=0 live own waited hz
  hz=$(getconf CLK_TCK)
  for pid in $(descendants "$1"); do
    live=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}')
    read -r own waited < <(sed 's/^.*) //' /proc/"$pid"/stat 2>/dev/null \
      | awk -v hz="$hz" '{printf "%.0f %.0f\n", ($12 + $13) * 1e9 / hz, ($14 + $15) * 1e9 / hz}') \
      || { own=0; waited=0; }
    total=$(( total + (live > own ? live : own) + waited ))
  done
  echo "$total"
}

# The moment (ns) of the first sink-input event after which a stream on the null sink is
# not corked: a player that sets its stream up early, paused, sounds only when it uncorks.
first_sound() {
  local line t
  while IFS= read -r line; do
    t=$(now_ns)
    [[ "$line" == *"on sink-input"* ]] || continue
    if LC_ALL=C pactl list sink-inputs | grep -q 'Corked: no'; then echo "$t"; return; fi
  done
}
playing() { LC_ALL=C pactl list sink-inputs | grep -q 'Corked: no'; }

# Play is 129 px right of and 107 px below the middle of the window's inside, both in the
# window as it opens and once stretched over the screen (the panel stays centred).
click_play() {
  local window="$1" width height
  read -r width height < <(xdotool getwindowgeometry --shell "$window" \
    | awk -F= '$1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2} END {print w, h}')
  xdotool mousemove --window "$window" $(( width / 2 + 129 )) $(( height / 2 + 107 ))
  now_ns > "$WORK/clicked"
  xdotool click 1
  xdotool mousemove 0 0  # off the button, so its tooltip does not open
}

# run MODE (idle or music): prints "rss_total rss_own cpu_ms_per_min processes [play_ms]".
run() {
  local mode="$1" log="$WORK/program.log" shown window rss c0 c1 children play_ms=""
  local subscriber reader sound
  : > "$log"
  xdotool mousemove 0 0  # the pointer where each run leaves it
  (cd "$WORK" && exec env -u QT_QPA_PLATFORM -u LC_ALL ODPOCNIK_REPORT_SHOWN=1 LANG=cs_CZ.UTF-8 \
    "$binary" 2>"$log" >/dev/null) &
  program_pid=$!
  wait_until "grep -q shown_ns '$log'" 20 \
    || { cat "$log" >&2; echo "the program did not show its window" >&2; exit 1; }
  shown=$(sed -n 's/.*shown_ns=\([0-9]*\).*/\1/p' "$log" | head -n1)
  window=$(timeout 10 xdotool search --sync --pid "$program_pid" --name '^Odpočník' \
    | head -n1) || true
  [[ -n "$window" ]] || { echo "no window of the program" >&2; exit 1; }
  if [[ "$mode" == music ]]; then
    rm -f "$WORK/events" "$WORK/sound"; mkfifo "$WORK/events"
    LC_ALL=C pactl subscribe > "$WORK/events" 2>/dev/null & subscriber=$!
    first_sound < "$WORK/events" > "$WORK/sound" & reader=$!
    sleep_until $(( shown + 2000000000 ))
    click_play "$window"
    wait_until "[[ -s '$WORK/sound' ]]" 10 || {
      screenshot "$build/music_playing-no-sound.png"
      echo "no stream on the null sink 10 s after the click on Play" \
           "(screen: $build/music_playing-no-sound.png)" >&2; exit 1; }
    kill "$subscriber" "$reader" 2>/dev/null || true
    wait "$subscriber" "$reader" 2>/dev/null || true
    sound=$(cat "$WORK/sound")
    play_ms=$(( (sound - $(cat "$WORK/clicked")) / 1000000 ))
  fi
  # A few seconds after the first sound, even if it came late.
  sleep_until $(( shown + 8000000000 ))
  [[ -z "$play_ms" ]] || sleep_until $(( sound + 3000000000 ))
  rss=$(rss_kb "$program_pid")
  sleep_until $(( shown + 12000000000 ))
  c0=$(tree_cpu_ns "$program_pid")
  sleep "$seconds"
  c1=$(tree_cpu_ns "$program_pid")
  kill -0 "$program_pid" 2>/dev/null \
    || { cat "$log" >&2; echo "the program ended during the measurement" >&2; exit 1; }
  if [[ "$mode" == music ]] && ! playing; then
    echo "warning: the music had stopped by the end of a run" >&2
  fi
  children=$(( $(descendants "$program_pid" | wc -l) - 1 ))
  echo "$rss $(( (c1 - c0) * 60 / seconds / 1000000 )) $children $play_ms"
  kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
}

# The two alternate, so a change of load on the machine touches both alike.
: > "$WORK/idle.txt"; : > "$WORK/music.txt"
for _ in $(seq 1 "$runs"); do
  run idle >> "$WORK/idle.txt"
  run music >> "$WORK/music.txt"
done
col() { cut -d' ' -f"$2" "$WORK/$1.txt" | median; }
for mode in idle music; do
  printf '%-7s rss %6s kB (program %6s kB)   cpu %4s ms/min' "$mode" \
    "$(col "$mode" 1)" "$(col "$mode" 2)" "$(col "$mode" 3)"
  [[ "$mode" == music ]] && printf '   play to first sound %4s ms' "$(col music 5)"
  echo
done
echo "child processes of the program: idle $(col idle 4), music $(col music 4)"
echo "medians of $runs runs each, ${seconds} s of music; load $(cut -d' ' -f1-3 /proc/loadavg)"
# Benchmarks print figures; none of them passes or fails on time.
