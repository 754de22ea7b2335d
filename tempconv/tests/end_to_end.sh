#!/usr/bin/env bash
# Runs the built temperature converter in a real X server and uses it as a person
# would: types a temperature, clicks "Μετατροπή", copies the result out of the
# yellow box, provokes the error box and closes it, and ends the program with
# "Εξοδος". The program must end by itself with exit code 0.
#
# usage: end_to_end.sh PATH-TO-TEMPCONV
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# Runs a command every tenth of a second until it succeeds, for at most 10 s.
wait_until() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

# A private X server on the first free display.
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset 3>"$work/display" 2>"$work/xvfb.log" &
wait_until test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

mkdir -m 700 "$work/runtime"
env -u LC_ALL -u LC_NUMERIC LANG=el_GR.UTF-8 XDG_RUNTIME_DIR="$work/runtime" "$program" &
pid=$!

# Waits for a visible window that matches the search words and prints its id.
find_window() {
  timeout 20 xdotool search --sync --onlyvisible "$@" | head -n 1
}
# Clicks at a point of the form's client area.
click() { xdotool mousemove --window "$form" "$1" "$2" click 1; sleep 0.2; }

# The main form is the program's only visible window at first.
form=$(find_window --class '^tempconv$') || fail "no main window"
xdotool windowfocus --sync "$form"

# Into the input box (272,32 49x21): the value; then "Μετατροπή" (136,160 75x25).
click 296 42
xdotool type --delay 20 '36,6'
click 173 172

# Back into the input box, Tab into the result box (which selects it all), copy.
click 296 42
xdotool key Tab ctrl+c
clipboard_holds() { [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
wait_until clipboard_holds "97,88" || fail "the result box did not hold 97,88"
echo "36,6 converted to 97,88"

# A bad value: the error box, captioned with the title, closed with Enter.
click 296 42
xdotool key ctrl+a
xdotool type --delay 20 'abc'
click 173 172
box=$(find_window --name '^tempconv$') || fail "no error box"
echo "error box shown"
xdotool windowfocus --sync "$box" key Return
box_closed() { [ -z "$(xdotool search --onlyvisible --name '^tempconv$' || true)" ]; }
wait_until box_closed || fail "the error box is still open"

# "Εξοδος" (232,160 75x25) ends the program.
xdotool windowfocus --sync "$form"
click 269 172
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until has_ended || fail "the program did not end"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "ended with exit code 0"
