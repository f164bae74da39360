#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The break heard through Orca itself: remarks, the warning on leaving said on the return,
# the time left asked with F5, Orca's own progress-bar updates and the end. Everything is the
# test's own: a home, an X display with openbox, a session bus and the accessibility bus it
# starts, speech-dispatcher's dummy output into ALSA's null device. Orca's debug file is the
# record of what it said; it is read once Orca has quit, since Orca writes it buffered.
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIP: $*"; exit 77; }
for tool in orca speech-dispatcher dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi2-core is not installed"

export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_CACHE_HOME="$WORK/home/.cache" GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS SESSION_MANAGER
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
# The dummy module opens the audio output: without ALSA chosen it finds no PulseAudio, and
# speech-dispatcher, left with no module, ends at once.
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "alsa"\n' \
  > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

start_session_bus
start_display
# The bus launcher comes by activation on the session bus; IsEnabled is what Qt asks.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null 2>&1 || skip "no accessibility bus on the session bus"

ORCA_LOG="$WORK/orca.log"
setsid orca --disable braille --disable braille-monitor --debug-file="$ORCA_LOG" \
  >"$WORK/orca.out" 2>&1 &
ORCA_PID=$!
PIDS+=(-$ORCA_PID)
# Orca starts its speech server just before it starts listening: its socket says Orca got
# that far (the debug file, written buffered, cannot).
wait_until '[[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]]' 30 \
  || skip "Orca did not start: $(tail -n 5 "$WORK/orca.out")"
sleep 1
kill -0 "$ORCA_PID" 2>/dev/null || skip "Orca ended at once: $(tail -n 5 "$WORK/orca.out")"

write_settings '[Limity]' 'prestavka=24' 'impulz=4' 'obnoveni=3' '[Deaktivace]' 'trpelivost=3'
empty_data_folder
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
focus "$win"
wait_until '[[ "$(active_window)" == "$win" ]]' 5 || fail "the window never became active"

# Two remarks (the first at 10 s, then every 4 s), then away until the window comes back by
# itself, which starts the break again.
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:08 min" ]]' 25 || fail "no countdown: $(title_of "$win")"
focus_other_application
wait_until '[[ "$(title_of "$win")" == *"Aktivuji se"* ]]' 5 || fail "leaving was not seen"
away_at=$(date +%T.%N)
wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá"* ]]' 10 \
  || fail "the window did not come back: $(title_of "$win")"
wait_until '[[ "$(active_window)" == "$win" ]]' 5 || focus "$win"
sleep 1
press F5
wait_until '[[ "$(title_of "$win")" == *"zbývá: 00:00 min" ]]' 40 || fail "the break did not end"
sleep 1.5  # Orca speaks what it was given

kill -TERM "$ORCA_PID" 2>/dev/null || true
wait_until '! kill -0 "$ORCA_PID" 2>/dev/null' 10 || true
# "12:00:01.000000 - SPEECH OUTPUT: 'text'{'established': False}" (Orca 43; Orca 48 puts a
# space before the voice) as "12:00:01.000000 text".
said=$(grep -a 'SPEECH OUTPUT:' "$ORCA_LOG" \
  | sed "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)' \{0,1\}{.*\$/\1 \2/")
echo "--- Orca said:"; echo "$said"

count() { grep -c -E "$1" <<<"$said" || true; }
remarks=$(grep -E '^[0-9:.]+ .*- - - .+ - - -$' <<<"$said" | cut -d' ' -f1 \
  | awk -v away="${away_at:0:15}" '$1 < away' | wc -l)
(( remarks >= 2 )) || fail "fewer than two remarks spoken before leaving ($remarks)"
warning='Deaktivace programu\. Jeste 3x a uvidíš!'
(( $(count "$warning") == 1 )) || fail "the warning on leaving was not spoken once"
[[ "$(grep -E "$warning" <<<"$said" | cut -d' ' -f1)" > "${away_at:0:15}" ]] \
  || fail "the warning was spoken before the return (away at $away_at)"
(( $(count 'Konec přestávky! Nyní můžete program ukončit\.\.\.') == 1 )) || fail "the end not spoken once"
(( $(count 'zbývá [0-9]+:[0-9]{2}') >= 1 )) || fail "the time left was not spoken"
(( $(count '[0-9]+ (percent|procent)') >= 1 )) || fail "no progress-bar update spoken"
(( $(count 'Do konce přestávky zbývá|Aktivuji se za') == 0 )) \
  || fail "the title's countdown was spoken, second by second"
echo "PASS"
