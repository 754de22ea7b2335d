#!/usr/bin/env bash
# Measures how long "Play" takes to the first sound and "Stop" to silence, with
# the player of the build tree and the system's default sound font.
#     player/bench/latency.sh [BUILD-FOLDER] [RUNS]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target player_latency_bench midiplayer >/dev/null
exec "$build/player/player_latency_bench" "${2:-20}"
