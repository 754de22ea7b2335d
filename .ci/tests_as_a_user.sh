# shellcheck shell=bash
# CI's step that runs the tests as an ordinary user, who has no right that root
# has: a test that needs one fails there. Sourced by .ci/run, and by the test
# of the step itself (tests/ci/user_step_test.py).
#
# Run as root, the step makes an account of its own for the run, named
# $CI_USER (kivocode-ci) or, where an account of that name is there already,
# which may be anyone's, $CI_USER-2, -3...; it lends the user the build tree
# while they run ctest in it (ctest writes the lists of the tests it finds
# there), or, where the user cannot read the tree (a checkout under /root),
# they build and test a clone of it in a folder that only they may read, as an
# ordinary user's ./dev test does. At the end, also when the run is cancelled
# (SIGTERM, SIGINT, SIGHUP), the user's processes end, the build tree is its
# previous owner's again, and the clone, the account and its home are removed:
# the machine is left as it was found. Run as a user, ./dev test was this run
# already.

CI_USER=${CI_USER:-kivocode-ci}

# Makes an account of the name $CI_USER, or $CI_USER-N for the first N that
# names none, and says its name. useradd refuses (exit code 9) a name that is
# taken, also by a run beside this one.
make_ci_account() {
  local name=$CI_USER number=1 status
  while :; do
    status=0
    useradd --create-home --shell /bin/bash "$name" 2>/dev/null || status=$?
    case $status in
      0) echo "$name"; return 0 ;;
      9) number=$((number + 1)); name=$CI_USER-$number ;;
      *) echo "Cannot make an account for the tests as a user (useradd: exit code $status)." >&2; return 1 ;;
    esac
  done
}

run_tests_as_a_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  local user home status=0
  user=$(make_ci_account) || return 1
  home=$(getent passwd "$user" | cut -d: -f6)
  echo "The tests run as the user $user (an account made for this run)."
  local as_user=(setpriv --reuid="$user" --regid="$user" --init-groups
                 env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="$user" LOGNAME="$user")
  # What the end puts back: the build tree's owner, read before it is lent.
  ci_user=$user ci_clone="" ci_build_owner="" ci_run=""
  trap 'end_tests_as_a_user; trap - EXIT; exit 143' TERM
  trap 'end_tests_as_a_user; trap - EXIT; exit 130' INT
  trap 'end_tests_as_a_user; trap - EXIT; exit 129' HUP
  trap 'end_tests_as_a_user' EXIT
  if ! "${as_user[@]}" test -r "$PWD/CMakeLists.txt"; then
    echo "The user $user cannot read $PWD: the tests run as that user in a clone of it."
    # mktemp's folder is root's, readable by root alone; the user's once the clone is in it.
    ci_clone=$(mktemp -d)
    git clone --quiet "$PWD" "$ci_clone/tree"
    chown -R "$user:" "$ci_clone"
    run_as_ci_user "$ci_clone/tree" "${as_user[@]}" ./dev test || status=$?
  else
    ci_build_owner=$(stat -c %u:%g build)
    chown -R "$user:" build
    run_as_ci_user "$PWD" "${as_user[@]}" ctest --test-dir "$PWD/build" --output-on-failure --parallel "$(nproc)" ||
      status=$?
  fi
  end_tests_as_a_user
  trap - TERM INT HUP EXIT
  return "$status"
}

# Runs the command in the folder, in a session of its own, whose processes the
# end can stop together; waits in a way that a signal to the step interrupts.
run_as_ci_user() {
  local folder=$1
  shift
  (cd "$folder" && exec setsid "$@") &
  ci_run=$!
  wait "$ci_run"
}

# Stops what the user still runs, gives the build tree back to its owner, and
# removes the clone, the account and its home. Once: a second call does nothing.
end_tests_as_a_user() {
  [ -n "${ci_user:-}" ] || return 0
  if [ -n "$ci_run" ] && kill -0 "$ci_run" 2>/dev/null; then
    kill -TERM -- "-$ci_run" 2>/dev/null || kill -TERM "$ci_run" 2>/dev/null || true
    wait "$ci_run" 2>/dev/null || true
  fi
  [ -n "$ci_build_owner" ] && chown -R "$ci_build_owner" build
  [ -n "$ci_clone" ] && rm -rf "$ci_clone"
  # Anything the user left running (a server a test started in a session of
  # its own) is the run's too: the account is this run's alone.
  pkill -KILL -U "$ci_user" 2>/dev/null || true
  local tries=0
  while pgrep -U "$ci_user" >/dev/null && [ "$tries" -lt 100 ]; do
    tries=$((tries + 1))
    sleep 0.1 # until the processes killed above have ended
  done
  userdel --remove "$ci_user" 2>/dev/null || true
  getent passwd "$ci_user" >/dev/null && echo "The account $ci_user could not be removed." >&2
  ci_user=""
}
