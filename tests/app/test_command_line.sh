#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program's command line, as a shell sees it, without any display: help and
# version on standard output with status 0, a wrong option with status 2, a start without a
# graphical session in one Czech line with status 1, --pripravit as ./run uses it, and the
# diary printed by --statistiky, --historie and --csv from the folder a start would read.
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
for option in --help --version --pripravit --statistiky --historie --csv --nastaveni --rozvrh --podle-rozvrhu --data --vzory; do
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

step "--pripravit that cannot do its work: status 1 and the reason"
# A copy of its own in a folder of its own, so that each case starts without a settings file.
mkdir -p "$work/p/bin"
cp "$program" "$work/p/bin/odpocnik"
touch "$work/p/file"
# --data | the line on standard error | whether the settings file stays
for case in "$work/p/file/data|Složku dat $work/p/file/data/ nelze vytvořit (část cesty není složka).|yes" \
            "$work/p/a"$'\n'"b|Soubor nastavení $work/p/bin/odpocnik.INI nelze vytvořit (jméno složky dat obsahuje řídicí znak).|no"; do
  data=${case%%|*}; rest=${case#*|}; expected=${rest%|*}; stays=${rest##*|}
  rm -f "$work/p/bin/odpocnik.INI"
  status=0
  "$work/p/bin/odpocnik" --pripravit --data="$data" --vzory="$source_dir/data" >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 1 && "$(cat "$work/err")" == "odpocnik: $expected" ]] \
    || fail "--pripravit --data='$data': status $status, $(cat "$work/err")"
  left=no; [[ ! -e "$work/p/bin/odpocnik.INI" ]] || left=yes
  [[ $left == "$stays" ]] || fail "--pripravit --data='$data': settings file left: $left"
done
[[ ! -e "$work/p/a" ]] || fail "a folder named up to the line end was created"
# Beside an installed program (its samples where the package puts them) nothing is written.
mkdir -p "$work/p/share/odpocnik/data"
rm -f "$work/p/bin/odpocnik.INI"
status=0
"$work/p/bin/odpocnik" --pripravit --data="$work/p/data" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 && "$(cat "$work/err")" == "odpocnik: vedle nainstalovaného programu --pripravit"* ]] \
  || fail "--pripravit beside an installed program: status $status, $(cat "$work/err")"
[[ ! -e "$work/p/bin/odpocnik.INI" && ! -e "$work/p/data" ]] || fail "--pripravit wrote beside an installed program"
rm -rf "$work/p"

step "settings that cannot be read: one Czech line, status 1, for the diary's options"
rm -f "$work/odpocnik.INI"
mkdir -p "$work/unreadable/odpocnik/odpocnik.INI"
for option in --statistiky --historie --csv; do
  XDG_CONFIG_HOME="$work/unreadable" run "$option"
  [[ $status -eq 1 && -z "$out" ]] || fail "$option: status $status, $out"
  [[ "$err" == "odpocnik: Soubor nastavení $work/unreadable/odpocnik/odpocnik.INI nelze přečíst (je to složka, ne soubor); bez něj není známa složka dat." ]] \
    || fail "$option says: $err"
done
rm -rf "$work/unreadable"

# Root reads and writes everything: as root, these cases run as the user nobody.
step "as an ordinary user: settings only their owner reads, a folder the user cannot write"
as_user=()
if [[ $(id -u) -eq 0 ]]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --); fi
mkdir -p "$work/u/shared" "$work/u/mine" "$work/u/closed"
chmod 755 "$work" "$work/u" "$work/u/shared" "$work/u/mine"
chmod 555 "$work/u/closed"
cp "$program" "$work/u/shared/odpocnik"
cp "$program" "$work/u/mine/odpocnik"
[[ ${#as_user[@]} -eq 0 ]] || chown 65534:65534 "$work/u/mine"
printf '[Systemove]\r\ncesta=/tmp/\r\n' >"$work/u/shared/odpocnik.INI"
chmod 600 "$work/u/shared/odpocnik.INI"
[[ ${#as_user[@]} -gt 0 ]] || chmod 000 "$work/u/shared/odpocnik.INI"
# program | option | the line on standard error
for case in "shared|--statistiky|Soubor nastavení $work/u/shared/odpocnik.INI nelze přečíst (chybí oprávnění); bez něj není známa složka dat." \
            "shared|--pripravit|Soubor nastavení $work/u/shared/odpocnik.INI nelze přečíst (chybí oprávnění); bez něj není známa složka dat." \
            "mine|--pripravit --data=$work/u/closed/data|Složku dat $work/u/closed/data/ nelze vytvořit (chybí oprávnění)."; do
  IFS='|' read -r folder options expected <<<"$case"
  status=0
  # shellcheck disable=SC2086
  (cd /tmp && "${as_user[@]}" env HOME=/nonexistent "$work/u/$folder/odpocnik" $options) >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 1 && "$(cat "$work/err")" == "odpocnik: $expected" ]] \
    || fail "$folder $options: status $status, $(cat "$work/err")"
done
[[ ! -e "$work/u/closed/data" ]] || fail "a data folder appeared where the user may not write"
chmod -R u+rwx "$work/u"
rm -rf "$work/u"

# The diary's options run here as everything above: DISPLAY and QT_QPA_PLATFORM unset.
step "the diary: each export to the byte, in the locale's day names and decimal comma"
# A settings file of the user's own, its "cesta" in windows-1250, names the diary's folder.
rm -f "$work/odpocnik.INI"
export XDG_CONFIG_HOME="$work/config"
diary="$work/deník/"
mkdir -p "$XDG_CONFIG_HOME/odpocnik" "$diary" "$work/cwd"
printf '[Systemove]\r\ncesta=%s\r\n' "$diary" | iconv -f UTF-8 -t CP1250 >"$XDG_CONFIG_HOME/odpocnik/odpocnik.INI"
printf '\r\n010120 0700 48\r\n030320 0930 7' >"$diary/statistika.odn"
# Postpones of days long past, in the total only, and of today by the machine's clock (still
# within the last 30 days should the program start after midnight).
printf '020120 2\r\n030320 1\r\n%s 4\r\n' "$(date +%d%m%y)" >"$diary/odlozene.odn"
cd "$work/cwd"
bar=$'\xe2\x96\x88'  # U+2588, the full block, whatever the shell's locale
expected_statistics=" Statistika
 ==========

  Celkem dní: 2
  Celkem hodin běhu: 3
   - Z toho ukončení: 0
  Průměrná délka běhu: 1,5h

  Od startu Windows: hh:mm

 Graf - hodin běhu
 =================
  út 03.03.2020 $bar (1)
  st 01.01.2020 $bar$bar (2)

 Činnosti
 ========

  Alt+F4!       0x
  Komunikace    0x
  Moje          0x
  Práce s PC    0x
  Programování  1x
  Různé         0x
  Škola         0x
  Web           1x
  Zábava        1x

  Odložené přestávky: 7
  Odložené přestávky za posledních 30 dní: 4
"
expected_history="
 Datum: 03.03.2020, úterý
 Spuštění: 09:30
 Doba běhu: 1h

   Web

 Datum: 01.01.2020, středa
 Spuštění: 07:00
 Doba běhu: 2h

   Zábava
   Programování
"
csv_header="datum,spuštění,hodiny,Alt+F4!,Komunikace,Moje,Práce s PC,Programování,Různé,Škola,Web,Zábava"
expected_csv="$csv_header
2020-01-01,07:00,2,0,0,0,0,1,0,0,0,1
2020-03-03,09:30,1,0,0,0,0,0,0,0,1,0
"
# Everything under the test's folder, to see that nothing is created or changed; the
# program's output goes elsewhere.
io=$(mktemp -d /tmp/odp-cli-io.XXXXXX)
trap 'rm -rf "$work" "$io"' EXIT
listing() { find "$work" -printf '%p %y %m %s %T@\n' | sort; }
# Runs an export in the Czech locale: $status, $err and the exact bytes in $io/out.
export_diary() {
  status=0
  LC_ALL=cs_CZ.UTF-8 "$program" "$@" >"$io/out" 2>"$io/err" || status=$?
  err=$(cat "$io/err")
}
for case in "--statistiky|$expected_statistics" "--historie|$expected_history" "--csv|$expected_csv"; do
  option=${case%%|*}; expected=${case#*|}
  before=$(listing)
  export_diary "$option"
  [[ $status -eq 0 && -z "$err" ]] || fail "$option: status $status, $err"
  # The uptime is the machine's: its form is checked, its figure masked.
  if [[ $option == --statistiky ]]; then
    grep -qx '  Od startu Windows: [0-9][0-9]:[0-5][0-9]' "$io/out" || fail "$option: no uptime line"
    sed -i 's/^\(  Od startu Windows: \)[0-9][0-9]:[0-5][0-9]$/\1hh:mm/' "$io/out"
  fi
  cmp -s "$io/out" <(printf '%s' "$expected") \
    || fail "$option prints: $(diff <(printf '%s' "$expected") "$io/out")"
  [[ "$(listing)" == "$before" ]] || fail "$option changed the folders: $(diff <(echo "$before") <(listing))"
done

step "the diary: which folder is read, as a start chooses it; nothing is created"
mkdir -p "$work/own"
printf '\r\n020220 0800 1' >"$work/own/statistika.odn"
printf '\r\n050505 0500 2' >"$work/cwd/statistika.odn"
# config folder | settings beside the program | the day line printed
for case in "$work/config|[Systemove]\r\ncesta=$work/own/\r\n|2020-02-02,08:00" \
            "$work/config||2020-01-01,07:00" \
            "$work/nowhere||2005-05-05,05:00" \
            "$work/nowhere|[Limity]\r\nprestavka=5\r\n|2005-05-05,05:00"; do
  IFS='|' read -r config own_settings day <<<"$case"
  rm -f "$work/odpocnik.INI"
  # shellcheck disable=SC2059
  [[ -z "$own_settings" ]] || printf "$own_settings" >"$work/odpocnik.INI"
  before=$(listing)
  XDG_CONFIG_HOME=$config export_diary --csv
  [[ $status -eq 0 ]] || fail "$case: status $status, $err"
  [[ "$(sed -n 2p "$io/out")" == "$day,"* ]] || fail "$case: read $(sed -n 2p "$io/out")"
  [[ "$(listing)" == "$before" ]] || fail "$case created: $(diff <(echo "$before") <(listing))"
done
rm -f "$work/odpocnik.INI"
# Nor is a home without any settings of the program's touched.
before=$(listing)
HOME="$work/emptyhome" XDG_CONFIG_HOME='' XDG_DATA_HOME='' export_diary --historie
[[ $status -eq 0 && ! -e "$work/emptyhome" && "$(listing)" == "$before" ]] \
  || fail "a home without settings: status $status, $(diff <(echo "$before") <(listing))"

step "the diary cannot be read: one Czech line, no output, status 1"
mkdir -p "$work/bad"
printf '\r\n300220 0800 1' >"$work/bad/statistika.odn"
# folder named by cesta | the reason printed
for case in "$work/missing/|soubor nenalezen" "$work/bad/|den s neplatným datem"; do
  folder=${case%%|*}; reason=${case#*|}
  printf '[Systemove]\r\ncesta=%s\r\n' "$folder" >"$work/odpocnik.INI"
  for option in --statistiky --historie --csv; do
    before=$(listing)
    export_diary "$option"
    [[ $status -eq 1 && ! -s "$io/out" ]] || fail "$option, $folder: status $status"
    [[ "$err" == "odpocnik: Deník ${folder}statistika.odn nelze přečíst ($reason)." ]] \
      || fail "$option, $folder says: $err"
    [[ "$(listing)" == "$before" ]] || fail "$option, $folder created: $(diff <(echo "$before") <(listing))"
  done
done
step "a start from a folder deleted meanwhile: one Czech line, status 1"
printf '[Systemove]\r\ncesta=%s\r\n' "$diary" >"$work/odpocnik.INI"
mkdir "$work/gone"
cd "$work/gone"
rmdir "$work/gone"
for args in "--csv" "--statistiky" "--historie" "--pripravit --data=$work/gone-data"; do
  # shellcheck disable=SC2086
  run $args
  [[ $status -eq 1 && -z "$out" ]] || fail "'$args' from a deleted folder: status $status, $err"
  [[ "$err" == "odpocnik: Pracovní složka už neexistuje, spusťte program z jiné složky." ]] \
    || fail "'$args' from a deleted folder says: $err"
done
cd "$work"
echo "PASS"
