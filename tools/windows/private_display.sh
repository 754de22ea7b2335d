# A private X display (Xvfb) for the scripts of this folder, which only the
# holder of its cookie may use; it ends with the script:
#     . tools/windows/private_display.sh; start_private_display FOLDER
# The server takes the first display number that is free (-displayfd) and says
# which once it listens, so no number is guessed that another server, maybe in
# another container on the same machine, already holds.
start_private_display() {
  local folder=$1 cookie number
  cookie=$(mcookie)
  # The server reads only the cookies of its file; the display named beside
  # one does not matter to it.
  : >"$folder/xvfb-auth"
  xauth -q -f "$folder/xvfb-auth" add :0 . "$cookie"
  coproc display_server {
    exec Xvfb -displayfd 1 -auth "$folder/xvfb-auth" -screen 0 1024x768x24 -nolisten tcp 2>"$folder/xvfb.log"
  }
  trap 'kill "$display_server_PID" 2>/dev/null || true' EXIT
  if ! read -r number <&"${display_server[0]}"; then
    echo "No X server could be started; Xvfb said:" >&2
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=:$number XAUTHORITY=$folder/xauthority
  : >"$XAUTHORITY"
  xauth -q add "$DISPLAY" . "$cookie"
}
