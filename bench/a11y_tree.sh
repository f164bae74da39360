#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of the main window: starts the program in the desktop-like
# session of startup_desktop.sh and prints its accessibility tree from the AT-SPI bus, one
# "depth role: name" line per object, with " [description]" where it has one, after SECONDS
# (2 by default).
# Usage: bench/a11y_tree.sh BUILD_DIR [SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"; here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/e2e/lib.sh" "$build/odpocnik"
source "$here/desktop_session.sh"
cp "$here"/../data/* "$DATA/" 2>/dev/null || true
: >> "$DATA/odpocnik.dat"; : >> "$DATA/statistika.odn"; : >> "$DATA/aktualne.txt"
write_settings '[Limity]' 'prestavka=120'
start_desktop_session
bus=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
      --method org.a11y.Bus.GetAddress | sed "s/^('\(.*\)',)$/\1/")
start_program
sleep "${2:-2}"

ask() {  # NAME PATH METHOD [ARGS]: one call on the accessibility bus
  gdbus call --address "$bus" --dest "$1" --object-path "$2" --method "$3" "${@:4}" 2>/dev/null || true
}
walk() {  # NAME PATH DEPTH
  local role name description child
  role=$(ask "$1" "$2" org.a11y.atspi.Accessible.GetRoleName | sed "s/^('\(.*\)',)$/\1/")
  name=$(ask "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name \
         | sed "s/^(<'\(.*\)'>,)$/\1/")
  description=$(ask "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible \
                Description | sed "s/^(<'\(.*\)'>,)$/\1/")
  printf '%*s%s: %s%s\n' "$((2 * $3))" '' "$role" "$name" "${description:+ [$description]}"
  for child in $(ask "$1" "$2" org.a11y.atspi.Accessible.GetChildren \
                 | grep -o "'[^']*', \(objectpath \)\?'[^']*'" \
                 | sed "s/'\([^']*\)', \(objectpath \)\?'\([^']*\)'/\1|\3/"); do
    walk "${child%%|*}" "${child#*|}" "$(($3 + 1))"
  done
}
# A leaf has no children for grep to find: the walk goes on past it.
set +e +o pipefail
# The registry lists each application on the bus; ours is the one that is not the registry.
for app in $(ask org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
             org.a11y.atspi.Accessible.GetChildren | grep -o "':[0-9.]*'" | tr -d "'"); do
  walk "$app" /org/a11y/atspi/accessible/root 0
done
