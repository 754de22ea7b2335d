#!/usr/bin/env bash
# Builds the minimal toolkit for Windows from Debian's own source package,
# qt6-base, into the folder given (./dev windows gives the user's cache folder):
#     tools/windows/build_toolkit.sh FOLDER
# The toolkit is installed into FOLDER/prefix and built once: again only when
# the source package's version, the options (cmake/windows/ToolkitOptions.cmake)
# or the cross toolchain (cmake/windows/mingw-w64.cmake) change. The build's
# many lines go to FOLDER/build.log; how far it is, is shown as it goes.
set -euo pipefail
tree=$(cd "$(dirname "$0")/../.." && pwd)
folder=$1
options=$tree/cmake/windows/ToolkitOptions.cmake
toolchain=$tree/cmake/windows/mingw-w64.cmake

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

# apt-get source needs the archive's source entries beside its binary ones: the
# same addresses, suites and components, in a file of their own.
newest_source_version() {
  apt-cache showsrc qt6-base 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1
}
if [ -z "$(newest_source_version)" ]; then
  echo "Adding the source entries of Debian's archive (for apt-get source qt6-base)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
fi
version=$(newest_source_version)
if [ -z "$version" ]; then
  echo "apt-get finds no source package qt6-base" >&2
  exit 1
fi

wanted="qt6-base $version, options $(cat "$options" "$toolchain" | sha256sum | cut -c1-16)"
if [ "$(cat "$folder/prefix/built-from" 2>/dev/null)" = "$wanted" ]; then
  echo "The toolkit for Windows is built ($wanted), in $folder/prefix"
  exit 0
fi

echo "Building the toolkit for Windows from Debian's qt6-base $version, once, into $folder"
echo "(about a quarter of an hour on 2 cores; its lines go to $folder/build.log)"
started=$SECONDS
rm -rf "$folder/source" "$folder/build" "$folder/prefix"
mkdir -p "$folder/source" "$folder/build"
(cd "$folder/source" && apt-get source -qq "qt6-base=$version" >"$folder/build.log" 2>&1) || {
  cat "$folder/build.log" >&2; exit 1; }
source_dir=$(find "$folder/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
if ! cmake -G Ninja -S "$source_dir" -B "$folder/build" -C "$options" \
       -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$folder/prefix" >>"$folder/build.log" 2>&1; then
  tail -n 40 "$folder/build.log" >&2
  echo "Configuring the toolkit failed (the end of $folder/build.log above)." >&2
  exit 1
fi

# ninja's progress, [DONE/ALL], shown at each tenth.
show_build_progress() {
  local line done all tenth shown=0
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$folder/build.log"
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    done=${BASH_REMATCH[1]} all=${BASH_REMATCH[2]}
    tenth=$(( done * 10 / all ))
    if [ "$tenth" -gt "$shown" ]; then
      echo "  building the toolkit: $(( tenth * 10 )) %"
      shown=$tenth
    fi
  done
}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if ! ninja -C "$folder/build" -j "$jobs" 2>&1 | show_build_progress; then
  grep -A 20 '^FAILED' "$folder/build.log" | head -n 40 >&2
  echo "Building the toolkit failed (see $folder/build.log)." >&2
  exit 1
fi
cmake --install "$folder/build" >>"$folder/build.log" 2>&1
echo "$wanted" >"$folder/prefix/built-from"
echo "Built the toolkit in $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s on $jobs cores:" \
     "$(du -sh "$folder/prefix" | cut -f1) installed."
