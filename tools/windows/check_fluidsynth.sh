#!/usr/bin/env bash
# Checks that a prefix made by build_fluidsynth.sh holds what a Windows program
# linked to FluidSynth needs to be built, to run and to be packaged:
#     tools/windows/check_fluidsynth.sh PREFIX
# - fluidsynth.h and pkg-config's fluidsynth, found in PREFIX alone, naming an
#   import library that is there;
# - every DLL that FluidSynth's DLL and fluidsynth.exe load, and those load in
#   turn, in PREFIX/bin, or mingw-w64's own run time, or Windows' own (those
#   mingw-w64 has an import library for);
# - each licence that share/licences lists.
# Says what is missing and fails, or says nothing.
set -euo pipefail
prefix=$1
host=x86_64-w64-mingw32
mingw_lib=/usr/$host/lib
faults=0
fault() {
  echo "$prefix: $*" >&2
  faults=$((faults + 1))
}

[ -f "$prefix/include/fluidsynth.h" ] || fault "no include/fluidsynth.h"
if libs=$(env -u PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_PATH="" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
            pkg-config --cflags --libs fluidsynth 2>&1); then
  for flag in $libs; do
    case $flag in
      -l*) [ -f "$prefix/lib/lib${flag#-l}.dll.a" ] || [ -f "$prefix/lib/lib${flag#-l}.a" ] ||
             fault "pkg-config names $flag, but lib/ has no lib${flag#-l}.dll.a" ;;
      -I*) [ -d "${flag#-I}" ] || fault "pkg-config names the missing folder ${flag#-I}" ;;
    esac
  done
else
  fault "pkg-config does not find fluidsynth in lib/pkgconfig: $libs"
fi

# The DLLs a Windows executable or DLL loads, by its import table, in small letters.
imports() {
  $host-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'
}
runtime_dll() {
  local found
  found=$($host-g++-posix -print-file-name="$1")
  [ "$found" != "$1" ] && [ -f "$found" ]
}
windows_dll() {
  find "$mingw_lib" -maxdepth 1 -iname "lib${1%.dll}.a" | grep -q .
}
declare -A seen=()
check_loads() {
  local file=$1 dll
  for dll in $(imports "$file"); do
    [ -n "${seen[$dll]:-}" ] && continue
    seen[$dll]=1
    local here
    here=$(find "$prefix/bin" -maxdepth 1 -iname "$dll" | head -n 1)
    if [ -n "$here" ]; then
      check_loads "$here"
    elif ! runtime_dll "$dll" && ! windows_dll "$dll"; then
      fault "$(basename "$file") loads $dll, which is neither in bin/ nor mingw-w64's nor Windows' own"
    fi
  done
}
for program in "$prefix/bin/fluidsynth.exe" "$prefix"/bin/libfluidsynth-*.dll; do
  if [ -f "$program" ]; then
    check_loads "$program"
  else
    fault "no $(basename "$program") in bin/"
  fi
done

if [ -f "$prefix/share/licences" ]; then
  while IFS= read -r line; do
    [ -f "$prefix/${line##*: }" ] || fault "share/licences names ${line##*: }, which is not there"
  done <"$prefix/share/licences"
else
  fault "no share/licences"
fi

[ "$faults" -eq 0 ]
