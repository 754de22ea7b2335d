#!/bin/sh
# The self-extracting archive, unpacked into folders whose paths hold what a
# menu entry's Exec must escape, writes menu entries that desktop-file-validate
# accepts and that start the program from where it now is, as the desktop's
# own launcher (gio launch) reads them.
#
# usage: unpack_test.sh SOURCE-FOLDER SCRATCH-FOLDER
set -eu
root=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cmake -S "$root/tests/archive" -B "$work/build" -DHEADER="$root/cmake/SelfExtract.sh.in" > /dev/null
(cd "$work" && cpack --config build/CPackConfig.cmake > /dev/null)
archive=$(echo "$work"/probe-*.sh)

failures=0
try() {
  folder=$1
  mkdir -p "$folder"
  if ! (cd "$folder" && sh "$archive" "$2" > /dev/null); then
    printf 'FAILED: %s: the archive does not unpack there\n' "$2"
    failures=$((failures + 1))
    return
  fi
  entry=$folder/$2/share/applications/probe.desktop
  if ! desktop-file-validate "$entry"; then
    printf 'FAILED: %s: desktop-file-validate refuses %s\n' "$2" "$(grep ^Exec= "$entry")"
    failures=$((failures + 1))
    return
  fi
  rm -f "$work/record"
  PROBE_RECORD=$work/record PATH=/usr/bin:/bin gio launch "$entry" || true
  # gio launch returns once the program is started, not once it has run.
  tries=0
  while [ ! -e "$work/record" ] && [ "$tries" -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  expected=$(cd "$folder/$2/bin" && pwd && echo .)
  expected=${expected%?.}/probe
  started=$(cat "$work/record" 2>/dev/null && echo .) || started=
  started=${started%?.}
  if [ "$started" = "$expected" ]; then
    printf '%s: %s\n' "$2" "$(grep ^Exec= "$entry")"
  else
    printf "FAILED: %s: %s started '%s', not '%s'\n" "$2" "$(grep ^Exec= "$entry")" "$started" "$expected"
    failures=$((failures + 1))
  fi
}

try "$work/plain" KIVOcode
try "$work/50% off" 'KIVO %u code'
try "$work/quotes" "it's \"quoted\""
try "$work/shell" 'a $HOME `date` \ b | c & d ; e'
try "$work/blanks" "$(printf 'tab\there, line\nend')"
# Backslash sequences that an option's argument of tar would undo.
try "$work/backslashes" 'a\nb'
try "$work/backslashes" 'a\\b'
# A path with '%' and '=' cannot be started through env: the entry starts the
# program by name, as the archive holds it.
mkdir -p "$work/both"
(cd "$work/both" && sh "$archive" "50%=half" > /dev/null)
exec=$(grep ^Exec= "$work/both/50%=half/share/applications/probe.desktop")
[ "$exec" = Exec=probe ] || { printf 'FAILED: 50%%=half: %s\n' "$exec"; failures=$((failures + 1)); }
[ "$failures" = 0 ] || { echo "$failures of 8 folders failed"; exit 1; }
