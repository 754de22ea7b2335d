#!/usr/bin/env bash
# Plays a piece the way a desktop hears it: a program starts a player with no
# sound settings of its own, and the player finds the PulseAudio server (here a
# private one with a null sink, whose monitor is recorded). The recording must
# hold music, the player must write nothing to standard error, and once the
# program is killed its player must end.
#
# usage: pulse_playback.sh PATH-TO-PLAYER-PROBE
set -euo pipefail
probe=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# Runs a command every tenth of a second until it succeeds, for at most 10 s.
wait_until() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

size_above() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt "$2" ]; }

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
  -L "module-null-sink sink_name=out rate=44100" >"$work/pulse.log" 2>&1 &
pids+=($!)
wait_until test -S "$work/pulse.sock" || fail "no PulseAudio server: $(cat "$work/pulse.log")"
export PULSE_SERVER="unix:$work/pulse.sock"

parec -d out.monitor --rate=44100 --channels=2 --format=s16le --file-format=wav "$work/heard.wav" &
recorder=$!
pids+=($recorder)

env -u MIDIPLAYER_AUDIO_DRIVER -u WINDOWS_DRIVE_C "$probe" 'C:\WINDOWS\MEDIA\Canyon.mid' \
  >"$work/player.pid" 2>"$work/errors" &
program=$!
pids+=($program)
wait_until test -s "$work/player.pid" || fail "the piece did not start"
player=$(cat "$work/player.pid")

# One and a half seconds of stereo 16-bit sound at 44.1 kHz.
wait_until size_above "$work/heard.wav" $((44 + 44100 * 4 * 3 / 2)) || fail "nothing reached the sound server"

kill -KILL "$program"
wait "$program" 2>/dev/null || true
wait_until test ! -e "/proc/$player" -o "$(awk '{print $3}' "/proc/$player/stat" 2>/dev/null)" = Z \
  || fail "the player outlived its program"
[ ! -s "$work/errors" ] || fail "the player wrote to standard error: $(cat "$work/errors")"
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true

/usr/bin/python3 - "$work/heard.wav" <<'PY'
import array, math, sys, wave
with wave.open(sys.argv[1]) as heard:
    samples = array.array("h", heard.readframes(heard.getnframes()))
rms = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768
print(f"heard {len(samples) / 2 / 44100:.2f} s, RMS {rms:.4f}")
sys.exit(0 if rms > 0.01 else 1)
PY
