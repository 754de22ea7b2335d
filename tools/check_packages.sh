#!/usr/bin/env bash
# Makes the packages from a build folder and tries each as a user would get it:
#   - the Debian package must satisfy lintian, without a warning; its AppStream
#     metadata (what a software centre lists) must validate and name every menu
#     entry; installed with apt-get, its programs run from the system's paths and
#     man reads their manual pages;
#   - an install into a prefix that is then moved runs from its new place, and
#     nothing in it names the build folder;
#   - the self-extracting archive unpacks into KIVOcode and runs from there, and
#     the .tar.gz holds the same files;
#   - every menu entry validates and says what its program does (Comment, in
#     English and Greek) and the words a search finds it by (Keywords).
# Every program is tried with its end-to-end case; the programs are those with a
# menu entry (musicplay's case plays a piece through the player installed beside
# it, from the media installed with it). Needs root (or sudo) for apt-get.
#
# usage: tools/check_packages.sh BUILD-FOLDER
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check_packages.sh BUILD-FOLDER}" && pwd)
work=$(mktemp -d)
# apt-get runs with no front end to ask through (sudo clears the environment,
# so it is set through env): debconf would say so for every package it sets up.
as_root="env DEBIAN_FRONTEND=noninteractive"
[ "$(id -u)" -ne 0 ] && as_root="sudo $as_root"
deb_installed=""
cleanup() {
  [ -n "$deb_installed" ] && $as_root apt-get remove -y -qq kivocode >/dev/null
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
    program=$(sed -n 's/^Exec="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$entry")
    program=${program##*/}
    if [ "$(sed -n 's/^StartupWMClass=//p' "$entry")" != "$program" ]; then
      fail "$entry: its StartupWMClass is not the class of $program's windows"
    fi
    for key in Comment 'Comment\[el\]' Keywords 'Keywords\[el\]'; do
      grep -q "^$key=." "$entry" || fail "$entry has no ${key//\\/}"
    done
    if ! output=$("$source/tests/e2e/run" "$source/$program/tests/end_to_end.py" "${bin:+$bin/}$program" 2>&1); then
      echo "$output" >&2
      fail "$program as installed in $tree"
    fi
    echo "$program as installed in $tree: passed"
  done
}

# The name, of those in $2 (one a line), by which apt-get installs the package
# $1: the package's own, or a name that only it provides where no package has
# that name (Debian 13's libqt6core6t64 provides libqt6core6, the package's name
# on Debian 12, so one line serves both). Where none is, the package's own name.
name_apt_installs_by() {
  local package=$1 told=$2 name
  for name in "$package" $(apt-cache show --no-all-versions "$package" 2>/dev/null |
                           sed -n 's/^Provides: //p' | tr ',' '\n' | sed 's/(.*)//; s/ //g'); do
    grep -q -x -F -e "$name" <<<"$told" || continue
    if [ "$name" = "$package" ] ||
       { [ -z "$(apt-cache show --no-all-versions "$name" 2>/dev/null)" ] &&
         [ "$(apt-cache showpkg "$name" | sed '1,/^Reverse Provides:/d' | cut -d' ' -f1 | sort -u)" = "$package" ]; }; then
      echo "$name"
      return
    fi
  done
  echo "$package"
}

# The packages that an archive's user is told to install, $1, must be those the
# Debian package $2 depends on (the first of each set of alternatives) and
# recommends, each by
# its name or by a name that apt-get installs it for, but for the C and C++
# run-time libraries, which every Debian system has.
check_archive_packages() {
  local told deb=$2 depends package name by_name="" providers=""
  told=$(echo "$1" | tr ' ' '\n' | sed '/^$/d' | sort)
  [ -n "$told" ] || fail "the self-extracting archive names no packages to install"
  depends=$({ dpkg-deb --field "$deb" Depends; echo ,; dpkg-deb --field "$deb" Recommends; } |
            tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/ //g' | sed '/^$/d' |
            grep -v -x -e libc6 -e libgcc-s1 -e 'libstdc++6')
  for package in $depends; do
    name=$(name_apt_installs_by "$package" "$told")
    by_name+="$name"$'\n'
    [ "$name" = "$package" ] || providers+=" $package (for $name)"
  done
  by_name=$(echo -n "$by_name" | sort)
  if [ "$told" != "$by_name" ]; then
    diff <(echo "$told") <(echo "$by_name") >&2 || true
    fail "the packages the archive names (<) are not those of the Debian package (>)"
  fi
  echo "The archive names the Debian package's dependencies and recommendations: $1${providers:+;}$providers"
}

# The AppStream metadata under the installed tree $1, one component for each
# program, must validate (without --no-net: the addresses it names must answer),
# and the menu entries it starts the programs by must be the entries installed.
check_metainfo() {
  local tree=$1 launchables entries
  compgen -G "$tree/share/metainfo/*.metainfo.xml" >/dev/null || fail "no AppStream metadata in $tree/share/metainfo"
  appstreamcli validate --pedantic "$tree"/share/metainfo/*.metainfo.xml || fail "the metadata does not validate"
  launchables=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$tree"/share/metainfo/*.metainfo.xml | sort)
  entries=$(cd "$tree/share/applications" && ls -- *.desktop | sort)
  if [ "$launchables" != "$entries" ]; then
    diff <(echo "$launchables") <(echo "$entries") >&2 || true
    fail "the metadata's launchables (<) are not the menu entries (>)"
  fi
}

# Each of the programs $2... installed under the tree $1 has its manual page,
# which man finds by the program's name with the tree's bin/ on the PATH (as a
# user of the archives puts it), and reads.
check_manual_pages() {
  local tree=$1 program page text
  shift
  for program in "$@"; do
    page=$(PATH="$tree/bin:$PATH" man -w "$program") || fail "man finds no page of $program"
    [ "$page" = "$tree/share/man/man1/$program.1.gz" ] || fail "man finds $page for $program"
    text=$(PATH="$tree/bin:$PATH" LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat "$program" 2>&1)
    echo "$text" | grep -Eq "^ *$program +- " || { echo "$text" >&2; fail "man $program does not read"; }
  done
  echo "man reads the pages of $* under $tree"
}

step "cpack"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(echo "$work"/kivocode_*.deb)
stgz=$(echo "$work"/kivocode-*.sh)
tgz=$(echo "$work"/kivocode-*.tar.gz)
ls -l "$deb" "$tgz" "$stgz"

step "lintian, and the AppStream metadata"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"
echo "Recommends: $(dpkg-deb --field "$deb" Recommends)"
lintian --pedantic --fail-on error,warning,info,pedantic "$deb"
mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
check_metainfo "$work/deb/usr"

step "install into a prefix, stripped, move it, run from there"
cmake --install "$build" --prefix "$work/first" >/dev/null
for program in "$work"/first/bin/*; do
  if readelf --sections --wide "$program" | grep -q '\.debug_info'; then
    fail "$program is installed with its debugging information"
  fi
done
mv "$work/first" "$work/moved"
if grep -rl -e "$build" -e "$source" "$work/moved"; then
  fail "installed files name the build or source folder"
fi
desktop-file-validate "$work"/moved/share/applications/*.desktop
programs=$(cd "$work/moved/bin" && echo *)
check_manual_pages "$work/moved" $programs
try_programs "$work/moved" "$work/moved/bin"

step "self-extracting archive and .tar.gz"
[ "$(stat -c %a "$stgz")" = 755 ] || fail "$stgz has the mode $(stat -c %a "$stgz"), not 755"
mkdir "$work/unpack"
unpacked=$(cd "$work/unpack" && sh "$stgz")
echo "$unpacked"
[ -d "$work/unpack/KIVOcode/bin" ] || fail "the archive did not unpack into KIVOcode"
check_archive_packages "$(echo "$unpacked" | sed -n 's/^ *sudo apt-get install //p')" "$deb"
mkdir "$work/tgz"
tar -xzf "$tgz" -C "$work/tgz"
diff <(cd "$work/unpack/KIVOcode" && find . | sort) <(cd "$work"/tgz/kivocode-* && find . | sort) ||
  fail "the .tar.gz and the self-extracting archive differ"
check_manual_pages "$work/unpack/KIVOcode" $programs
try_programs "$work/unpack/KIVOcode" "$work/unpack/KIVOcode/bin"

step "Debian package: apt-get install, run from the system's paths"
$as_root apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$deb" >/dev/null
deb_installed=yes
desktop-file-validate /usr/share/applications/kivocode-*.desktop
check_manual_pages /usr $programs
try_programs /usr ""
step "done"
