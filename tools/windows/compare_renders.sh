#!/usr/bin/env bash
# Renders each stored piece with the Windows media player under Wine and with the
# Linux one, both through FluidSynth's file driver and the same sound font, and
# compares the two WAV files sample by sample (player/tests/compare_wavs.py);
# fails when a piece differs by more than -60 dB of full scale:
#     tools/windows/compare_renders.sh BUILD_FOLDER TOOLKIT_PREFIX LINUX_MIDIPLAYER
# The file driver renders as fast as the music plays: the pieces render side by
# side, in as long as the longest one lasts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
linux_player=$(realpath "$3")
. "$here/wine_env.sh" "$build" "$2"
make_wine_prefix

font=$(realpath /usr/share/sounds/sf2/default-GM.sf2)
renders=$build/renders
rm -rf "$renders"
mkdir -p "$renders"
# Wine's own sound drivers complain of the machine's missing sound card.
export WINEDEBUG=-all
started=$SECONDS
pids=()
for piece in "$source"/drive_c/WINDOWS/MEDIA/*; do
  name=$(basename "$piece")
  MIDIPLAYER_AUDIO_DRIVER=file MIDIPLAYER_SOUNDFONT="$font" MIDIPLAYER_AUDIO_FILE="$renders/$name.linux.wav" \
    timeout 900 "$linux_player" "$piece" &
  pids+=($!)
  MIDIPLAYER_AUDIO_DRIVER=file MIDIPLAYER_SOUNDFONT="$("$WINE" winepath -w "$font" 2>/dev/null)" \
    MIDIPLAYER_AUDIO_FILE="$("$WINE" winepath -w "$renders" 2>/dev/null)\\$name.windows.wav" \
    timeout 900 "$WINE" "$build/player/midiplayer.exe" "$("$WINE" winepath -w "$piece" 2>/dev/null)" 2>/dev/null &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done
"$WINESERVER" -k 2>/dev/null || true
echo "Rendered the pieces on both systems in $((SECONDS - started)) s."

failed=0
for piece in "$source"/drive_c/WINDOWS/MEDIA/*; do
  name=$(basename "$piece")
  python3 "$source/player/tests/compare_wavs.py" "$renders/$name.linux.wav" "$renders/$name.windows.wav" "$name" ||
    failed=1
done
exit $failed
