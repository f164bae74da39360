#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sound files that are playlists naming their parts on a listener of this machine: the
# music at start (DASH) and the end sound (HLS). The break ends, the end sound goes to the
# helper, which refuses it, and nothing ever connects to the listener.
source "$(dirname "$0")/lib.sh"

# A private PulseAudio server with a null sink: the end sound is only tried where it can be
# heard.
pulse="$WORK/pulse"
mkdir -m 0700 "$pulse"
HOME="$pulse" XDG_RUNTIME_DIR="$pulse" pulseaudio -n --daemonize=no \
  --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  --load="module-null-sink sink_name=odp_null" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" \
  >"$WORK/pulse.log" 2>&1 &
PIDS+=($!)
export PULSE_SERVER="unix:$pulse/native"

# Counts the connections it accepts and closes them; a connection that says "count" is
# answered with how many came before it. The kernel hands them over in the order they
# came, so that answer includes every connection made before the question.
cat > "$WORK/listener.py" <<'PY'
import os, socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(16)
with open(sys.argv[1] + ".tmp", "w") as port:
    port.write(str(server.getsockname()[1]))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
count = 0
while True:
    connection, _ = server.accept()
    connection.settimeout(5)
    try:
        first = connection.makefile("rb").readline()
    except OSError:
        first = b""
    if first == b"count\n":
        connection.sendall(b"%d\n" % count)
    else:
        count += 1
    connection.close()
PY
python3 "$WORK/listener.py" "$WORK/port" >"$WORK/listener.log" 2>&1 &
PIDS+=($!)
wait_until '[[ -s "$WORK/port" ]]' 10 || fail "the listener did not start: $(cat "$WORK/listener.log")"
port=$(cat "$WORK/port")
connections() {
  local n
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  echo count >&3
  read -r n <&3
  exec 3<&-
  echo "$n"
}

# The real helper behind a wrapper that keeps a copy of its answers.
mv "$WORK/odpocnik-sound" "$WORK/odpocnik-sound.real"
cat > "$WORK/odpocnik-sound" <<HELPER
#!/bin/sh
"$WORK/odpocnik-sound.real" | tee -a "$WORK/helper-answers"
HELPER
chmod +x "$WORK/odpocnik-sound"

start_display
write_settings '[Limity]' 'prestavka=2'
empty_data_folder
printf '#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nhttp://127.0.0.1:%s/seg0.ts\n#EXT-X-ENDLIST\n' \
  "$port" > "$DATA/konec.wav"
cat > "$DATA/hudba.wav" <<MPD
<?xml version="1.0" encoding="UTF-8"?>
<MPD xmlns="urn:mpeg:dash:schema:mpd:2011" type="static" mediaPresentationDuration="PT10S"
     minBufferTime="PT1S" profiles="urn:mpeg:dash:profile:isoff-on-demand:2011">
 <Period><AdaptationSet mimeType="audio/mp4" codecs="mp4a.40.2">
  <Representation id="a" bandwidth="64000"><BaseURL>http://127.0.0.1:$port/seg0.mp4</BaseURL></Representation>
 </AdaptationSet></Period>
</MPD>
MPD
wait_until '[[ -S "$pulse/native" ]]' 20 || fail "pulseaudio did not start: $(cat "$WORK/pulse.log")"
start_program
wait_until '[[ -n "$(main_window)" ]]' 15 || fail "the main window did not appear"
win=$(main_window)
wait_until '[[ "$(title_of "$win")" == *"Do konce přestávky zbývá: 00:00 min" ]]' 10 \
  || fail "the countdown did not reach 00:00: $(title_of "$win")"
wait_until 'grep -q "^chime-failed" "$WORK/helper-answers" 2>/dev/null' 20 \
  || fail "the helper did not refuse the end sound: $(cat "$WORK/helper-answers" 2>/dev/null)"
n=$(connections)
[[ "$n" == 0 ]] || fail "$n connection(s) reached the listener"
echo "PASS"
