# A private X display (Xvfb) for the scripts of this folder, which only the
# holder of its cookie may use; it ends with the script:
#     . tools/windows/private_display.sh; start_private_display FOLDER
start_private_display() {
  local folder=$1 number=50
  while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
  done
  export DISPLAY=:$number XAUTHORITY=$folder/xauthority
  : >"$XAUTHORITY"
  xauth -q add "$DISPLAY" . "$(mcookie)"
  Xvfb "$DISPLAY" -auth "$XAUTHORITY" -screen 0 1024x768x24 -nolisten tcp 2>"$folder/xvfb.log" &
  display_server=$!
  trap 'kill "$display_server" 2>/dev/null || true' EXIT
  until [ -e "/tmp/.X11-unix/X$number" ]; do
    if ! kill -0 "$display_server" 2>/dev/null; then
      echo "No X server could be started; Xvfb said:" >&2
      cat "$folder/xvfb.log" >&2
      return 1
    fi
    sleep 0.1
  done
}
