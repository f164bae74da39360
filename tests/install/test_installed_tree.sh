#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder (DESTDIR) and checks the installed tree: the
# binary, the read-only samples, the menu entry, the icons, the AppStream metainfo and the
# systemd user units, each through its own validator. Then builds the Debian package and
# checks what it depends on and holds.
#   test_installed_tree.sh BUILD_DIR SOURCE_DIR PREFIX
set -euo pipefail
build="$1"; source="$2"; prefix="$3"
id=cz.odpocnik.Odpocnik
work=$(mktemp -d /tmp/odp-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

step "install into a staging folder"
DESTDIR="$work/stage" cmake --install "$build" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
root="$work/stage$prefix"

step "the installed tree"
want=(
  "bin/odpocnik"
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/icons/hicolor/48x48/apps/$id.png"
  "share/icons/hicolor/128x128/apps/$id.png"
  "lib/systemd/user/odpocnik.service"
  "lib/systemd/user/odpocnik.timer"
  "share/man/man1/odpocnik.1.gz"
  "share/doc/odpocnik/copyright"
  "share/doc/odpocnik/changelog.gz"
)
for file in "${want[@]}"; do [[ -f "$root/$file" ]] || fail "missing $file"; done
[[ -x "$root/bin/odpocnik" ]] || fail "the binary is not executable"
# The sound helper is where the installed binary looks for it; only the helper maps
# GStreamer, and nothing maps Qt Multimedia.
helper=$(find "$root/lib" -path '*/odpocnik/odpocnik-sound' -print -quit)
[[ -n "$helper" && -x "$helper" ]] || fail "no executable lib/.../odpocnik/odpocnik-sound"
helper_from_bin=$(realpath -m --relative-to="$root/bin" "$(dirname "$helper")")
grep -qF "/$helper_from_bin" <(strings "$root/bin/odpocnik") \
  || fail "the binary does not look for the sound helper in $(dirname "$helper")"
# ldd's whole answer first: under pipefail, a grep -q that stops reading early would turn
# ldd's broken pipe into a failed check.
program_libs=$(ldd "$root/bin/odpocnik"); helper_libs=$(ldd "$helper")
[[ "$program_libs$helper_libs" == *libQt6Multimedia* ]] && fail "Qt Multimedia is mapped"
[[ "$program_libs" == *libgst* ]] && fail "the binary maps GStreamer"
[[ "$helper_libs" == *libgstreamer-1.0* ]] || fail "the sound helper lacks GStreamer"
[[ "$helper_libs" == *libQt6* ]] && fail "the sound helper maps Qt"
for sample in "$source"/data/*; do
  name=$(basename "$sample")
  installed="$root/share/odpocnik/data/$name"
  cmp -s "$sample" "$installed" || fail "sample $name missing or different"
  [[ "$(stat -c %a "$installed")" == 644 ]] || fail "sample $name has mode $(stat -c %a "$installed")"
done
for size in 48 128; do
  file "$root/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size" \
    || fail "the ${size}px icon is not a $size x $size PNG"
done

step "menu entry and metainfo validators"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "the menu entry names another icon"
grep -qx "Exec=odpocnik" "$root/share/applications/$id.desktop" || fail "the menu entry starts something else"
# The settings window and its schedule page as actions on the application's icon.
grep -qx "Actions=nastaveni;rozvrh;" "$root/share/applications/$id.desktop" \
  || fail "the menu entry lacks the settings and schedule actions"
action() { sed -n "/^\[Desktop Action $1\]/,/^\[/p" "$root/share/applications/$id.desktop" | grep -E '^(Name|Exec)='; }
[[ "$(action nastaveni)" == $'Name=Nastavení\nExec=odpocnik --nastaveni' ]] \
  || fail "the settings action is not the window's"
[[ "$(action rozvrh)" == $'Name=Rozvrh přestávek\nExec=odpocnik --rozvrh' ]] \
  || fail "the schedule action is not the window's schedule page"
appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not point at the menu entry"

step "the manual page"
page="$root/share/man/man1/odpocnik.1.gz"
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot show the page"
[[ -z "$warnings" ]] || fail "the manual page has faults: $warnings"
text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
# Every option the program lists is described there.
for option in $("$root/bin/odpocnik" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
  grep -q -- "^ *$option" <<<"$text" || fail "the manual page does not describe $option"
done
grep -q "Odpočník $(sed -n 's/^Odpočník //p;q' <("$root/bin/odpocnik" --version))" <<<"$text" \
  || fail "the manual page names another version"

step "systemd units"
grep -qx "ExecStart=$prefix/bin/odpocnik --podle-rozvrhu" "$root/lib/systemd/user/odpocnik.service" \
  || fail "the service does not start $prefix/bin/odpocnik --podle-rozvrhu"
# systemd-analyze checks that ExecStart exists: point it at the staged binary.
mkdir -p "$work/units" "$work/runtime"
chmod 700 "$work/runtime"
sed "s|^ExecStart=|ExecStart=$work/stage|" "$root/lib/systemd/user/odpocnik.service" > "$work/units/odpocnik.service"
cp "$root/lib/systemd/user/odpocnik.timer" "$work/units/"
# It reports unknown keys and bad values but still succeeds: any output is a fault.
out=$(XDG_RUNTIME_DIR="$work/runtime" systemd-analyze verify --user --man=no \
        "$work/units/odpocnik.service" "$work/units/odpocnik.timer" 2>&1) || fail "systemd-analyze verify: $out"
[[ -z "$out" ]] || fail "systemd-analyze verify: $out"

step "Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/odpocnik_*.deb) || fail "no odpocnik_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for pkg in libqt6widgets6 libqt6dbus6 libxcb1 libgstreamer1.0-0 gstreamer1.0-plugins-good \
           gstreamer1.0-plugins-bad gstreamer1.0-pulseaudio timgm6mb-soundfont fonts-dejavu-core; do
  [[ ", $depends," == *", $pkg"[\ ,]* ]] || fail "the package does not depend on $pkg: $depends"
done
[[ "$depends" == *multimedia* ]] && fail "the package still depends on Qt Multimedia: $depends"
contents=$(dpkg-deb -c "$deb")
# What the installed program loads at run time, which dpkg-shlibdeps cannot see.
for pkg in qt6-qpa-plugins qt6-translations-l10n libpulse0; do
  [[ ", $depends," == *", $pkg"[\ ,]* ]] || fail "the package does not depend on $pkg: $depends"
done
for file in "${want[@]}" share/odpocnik/data/tip.odn; do
  grep -q " \.$prefix/$file\$" <<<"$contents" || fail "the package lacks $prefix/$file"
done

step "one version: the package, its changelog and --version; the copyright file"
version=$(dpkg-deb -f "$deb" Version)
[[ "$(head -n 1 < <("$root/bin/odpocnik" --version))" == "Odpočník $version" ]] \
  || fail "the package is $version, the program says: $("$root/bin/odpocnik" --version)"
zcat "$root/share/doc/odpocnik/changelog.gz" >"$work/changelog"
[[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" == "$version" ]] \
  || fail "the changelog names another version than $version"
head -n 1 "$root/share/doc/odpocnik/copyright" \
  | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in Debian's format"

step "lintian, on the package as it is built for /usr"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb-usr" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
  >"$work/cpack-usr.log" 2>&1 || { cat "$work/cpack-usr.log"; fail "cpack for /usr"; }
# An error fails; what else it says is shown.
status=0
report=$(lintian --fail-on error "$work"/deb-usr/odpocnik_*.deb 2>&1) || status=$?
grep -v 'root privileges' <<<"$report" || true
[[ $status -eq 0 ]] || fail "lintian reports errors"
echo "PASS"
