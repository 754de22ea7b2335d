#!/usr/bin/env bash
# Measures how long "Play" takes to the first sound at a sound server and "Stop"
# to silence, and the gaps in the music on a busy core, for the player of the
# build tree and for fluidsynth's command-line player on the same piece and sound
# font (latency.py says how).
#     player/bench/latency.sh [BUILD-FOLDER] [RUNS]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target midiplayer >/dev/null
exec /usr/bin/python3 "$(dirname "$0")/latency.py" "$build/player/midiplayer" --runs "${2:-10}"
