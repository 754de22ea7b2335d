#!/bin/bash
# A build of the programs alone, as ./dev run makes it on a fresh machine, needs
# nothing that pkg-config finds: without the media player's development files the
# tree holds the other programs and leaves musicplay and its player out.
# usage: configure_programs_alone.sh SOURCE-FOLDER SCRATCH-FOLDER
set -euo pipefail
source=$1 tree=$2
rm -rf "$tree"
trap 'rm -rf "$tree"' EXIT
PKG_CONFIG_LIBDIR=/nonexistent cmake -S "$source" -B "$tree" -G Ninja -DBUILD_TESTING=OFF >"$tree.log" 2>&1 || {
  cat "$tree.log"
  echo "FAILED: the programs alone do not configure without pkg-config's packages"
  exit 1
}
# Every program of the list but musicplay is there.
for program in $(sed -n '/^[^#]/s/ .*//p' "$source/programs"); do
  [ "$program" = musicplay ] && continue
  ninja -C "$tree" -t query "$program" >/dev/null || { echo "FAILED: no target $program"; exit 1; }
done
if ninja -C "$tree" -t query musicplay >/dev/null 2>&1 || ninja -C "$tree" -t query midiplayer >/dev/null 2>&1; then
  echo "FAILED: musicplay or its player configured without FluidSynth"
  exit 1
fi
grep -F "musicplay and its media player are left out" "$tree.log"
# Only that line speaks of them: no probe's own "not found" before it.
if grep -i -e fluidsynth -e sdl2 "$tree.log" | grep -v -F "musicplay and its media player are left out"; then
  echo "FAILED: configure speaks of the player's packages beyond saying what is left out"
  exit 1
fi
rm -f "$tree.log"
