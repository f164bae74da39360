#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program's command line, as a shell sees it, without any display: help and
# version on standard output with status 0, a wrong option with status 2, a start without a
# graphical session in one Czech line with status 1, and --pripravit as ./run uses it.
#   test_command_line.sh PROGRAM SOURCE_DIR VERSION
set -euo pipefail
program="$1"; source_dir="$2"; version="$3"
work=$(mktemp -d /tmp/odp-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }
# A copy, so that its settings file is the test's own.
cp "$program" "$work/odpocnik"
program="$work/odpocnik"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
export HOME="$work/home" LC_ALL=C  # the texts are Czech whatever the locale
mkdir -p "$HOME"

# Runs the program with the given arguments: $status, $out and $err.
run() {
  status=0
  "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out"); err=$(cat "$work/err")
}

step "--help and --version"
run --help
[[ $status -eq 0 && -z "$err" ]] || fail "--help: status $status, $err"
[[ "$out" == "Použití: odpocnik [VOLBA]..."* ]] || fail "--help prints: $out"
for option in --help --version --pripravit --data --vzory; do
  [[ "$out" == *"  $option"* ]] || fail "--help does not list $option"
done
run --version
[[ $status -eq 0 && -z "$err" ]] || fail "--version: status $status, $err"
[[ "$(head -n 1 "$work/out")" == "Odpočník $version" ]] || fail "--version prints: $out"

step "wrong command lines: status 2, the reason and where help is"
for args in "--bogus" "-x" "navic" "--version=2" "--data=/tmp"; do
  # shellcheck disable=SC2086
  run $args
  [[ $status -eq 2 ]] || fail "'$args': status $status"
  [[ -z "$out" ]] || fail "'$args' printed: $out"
  [[ "$(wc -l <"$work/err")" -eq 2 && "$err" == "odpocnik: "*$'\nVolby vypíše: odpocnik --help' ]] \
    || fail "'$args' says: $err"
done
run --bogus
[[ "$err" == "odpocnik: neznámá volba „--bogus“"* ]] || fail "--bogus says: $err"

step "no graphical session: one Czech line, status 1"
expected="odpocnik: Odpočník potřebuje grafické sezení, ale žádné nenašel (proměnná DISPLAY není nastavena)."
run
[[ $status -eq 1 && -z "$out" && "$err" == "$expected" ]] || fail "without DISPLAY: status $status, $err"
# A display that nobody serves: Qt's own text and its abort are replaced by the line.
unused=":$((4000 + RANDOM % 1000))"
status=0
DISPLAY=$unused "$program" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 && ! -s "$work/out" ]] || fail "DISPLAY=$unused: status $status"
[[ "$(cat "$work/err")" == "odpocnik: Odpočník potřebuje grafické sezení, ale k displeji „$unused“ se nepřipojil." ]] \
  || fail "DISPLAY=$unused says: $(cat "$work/err")"
status=0
QT_QPA_PLATFORM=xcb "$program" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 && "$(cat "$work/err")" == "$expected" ]] \
  || fail "QT_QPA_PLATFORM=xcb without DISPLAY: status $status, $(cat "$work/err")"

step "--pripravit: the settings file in windows-1250, a seeded private folder"
data="$work/jiří/odpočník"
run --pripravit --data="$data" --vzory="$source_dir/data"
[[ $status -eq 0 && -z "$err" ]] || fail "--pripravit: status $status, $err"
[[ "$(od -An -c "$work/odpocnik.INI")" == "$(printf '[Systemove]\r\ncesta=%s/\r\n' "$data" | iconv -f UTF-8 -t CP1250 | od -An -c)" ]] \
  || fail "the settings file holds: $(od -c "$work/odpocnik.INI")"
[[ "$(stat -c %a "$data")" == 700 ]] || fail "data folder mode $(stat -c %a "$data")"
for sample in "$source_dir"/data/*; do
  cmp -s "$sample" "$data/$(basename "$sample")" || fail "$(basename "$sample") was not copied"
done
[[ "$out" == *"Složka dat:       $data/ (nová, se vzorovými soubory)" ]] || fail "--pripravit says: $out"
step "--pripravit again, another folder: nothing changes, the folder in use is named"
cp "$work/odpocnik.INI" "$work/before.INI"
run --pripravit --data="$work/jiný" --vzory="$source_dir/data"
[[ $status -eq 0 ]] || fail "second --pripravit: status $status, $err"
cmp -s "$work/odpocnik.INI" "$work/before.INI" || fail "the settings file was rewritten"
[[ ! -e "$work/jiný" ]] || fail "a folder the settings do not name was created"
[[ "$out" == *"Složka dat:       $data/" ]] || fail "second --pripravit says: $out"
[[ "$err" == *"smažte $work/odpocnik.INI." ]] || fail "no warning that --data is not used: $err"
echo "PASS"
