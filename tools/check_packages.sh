#!/usr/bin/env bash
# Makes the packages from a build folder and tries each as a user would get it:
#   - the Debian package must satisfy lintian; installed with apt-get, its
#     programs run from the system's paths;
#   - an install into a prefix that is then moved runs from its new place, and
#     nothing in it names the build folder;
#   - the self-extracting archive unpacks into KIVOcode and runs from there, and
#     the .tar.gz holds the same files.
# Every program is tried with its end-to-end case; the programs are those with a
# menu entry (musicplay's case plays a piece through the player installed beside
# it, from the media installed with it). Needs root (or sudo) for apt-get.
#
# usage: tools/check_packages.sh BUILD-FOLDER
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check_packages.sh BUILD-FOLDER}" && pwd)
work=$(mktemp -d)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
deb_installed=""
cleanup() {
  [ -n "$deb_installed" ] && $sudo apt-get remove -y -qq kivocode >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

step() { echo "== $* (at ${SECONDS} s)"; }
fail() { echo "FAILED: $*" >&2; exit 1; }

# Runs the end-to-end case of every program that has a menu entry under the
# installed tree $1, starting each program as $2/PROGRAM (or by its name alone,
# from PATH, when $2 is empty).
try_programs() {
  local tree=$1 bin=$2 entry program output
  for entry in "$tree"/share/applications/kivocode-*.desktop; do
    [ -f "$entry" ] || fail "no menu entries in $tree"
    program=$(sed -n 's/^Exec=//p' "$entry")
    if ! output=$("$source/tests/e2e/run" "$source/$program/tests/end_to_end.py" "${bin:+$bin/}$program" 2>&1); then
      echo "$output" >&2
      fail "$program as installed in $tree"
    fi
    echo "$program as installed in $tree: passed"
  done
}

step "cpack"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(echo "$work"/kivocode_*.deb)
stgz=$(echo "$work"/kivocode-*.sh)
tgz=$(echo "$work"/kivocode-*.tar.gz)
ls -l "$deb" "$tgz" "$stgz"

step "lintian"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"
lintian --fail-on error "$deb"

step "install into a prefix, move it, run from there"
cmake --install "$build" --prefix "$work/first" --strip >/dev/null
mv "$work/first" "$work/moved"
if grep -rl -e "$build" -e "$source" "$work/moved"; then
  fail "installed files name the build or source folder"
fi
desktop-file-validate "$work"/moved/share/applications/*.desktop
try_programs "$work/moved" "$work/moved/bin"

step "self-extracting archive and .tar.gz"
mkdir "$work/unpack"
(cd "$work/unpack" && sh "$stgz" >/dev/null)
[ -d "$work/unpack/KIVOcode/bin" ] || fail "the archive did not unpack into KIVOcode"
mkdir "$work/tgz"
tar -xzf "$tgz" -C "$work/tgz"
diff <(cd "$work/unpack/KIVOcode" && find . | sort) <(cd "$work"/tgz/kivocode-* && find . | sort) ||
  fail "the .tar.gz and the self-extracting archive differ"
try_programs "$work/unpack/KIVOcode" "$work/unpack/KIVOcode/bin"

step "Debian package: apt-get install, run from the system's paths"
$sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$deb" >/dev/null
deb_installed=yes
desktop-file-validate /usr/share/applications/kivocode-*.desktop
try_programs /usr ""
step "done"
