#!/usr/bin/env bash
# Builds FluidSynth for Windows from Debian's own source packages, with what it
# needs there, into the folder given (./dev windows gives the user's cache folder):
#     tools/windows/build_fluidsynth.sh FOLDER TOOLKIT_PREFIX
# zlib, pcre2 and libffi are built as static libraries, glib (glib-2.0 and
# gthread-2.0) as DLLs, libsndfile (WAV and the other plain formats, no external
# codecs) as a static library inside FluidSynth's DLL; FluidSynth with its Windows
# audio drivers (WASAPI, DirectSound, WaveOut) and its file driver. glib's
# messages are not translated: a small library of our own (tools/windows/intl/)
# returns each text as it is given.
# Everything goes into FOLDER/prefix: the headers, the import libraries and the
# pkg-config files in include/ and lib/, the DLLs and fluidsynth.exe in bin/,
# each library's licence in share/doc/NAME/ and their list in share/licences.
# It is built once: again only when a source package's version, this script or
# its check (check_fluidsynth.sh), the small intl library or the cross toolchain
# (cmake/windows/mingw-w64.cmake) change. The toolkit's prefix is only checked
# to be there: the player links both. The build's many lines go to
# FOLDER/build.log; each library is named as its turn comes.
set -euo pipefail
tree=$(cd "$(dirname "$0")/../.." && pwd)
folder=$1
toolkit_prefix=$2
toolchain=$tree/cmake/windows/mingw-w64.cmake
intl=$tree/tools/windows/intl
host=x86_64-w64-mingw32
# Built in this order: each needs only those before it.
packages=(zlib pcre2 libffi glib2.0 libsndfile fluidsynth)

if [ ! -f "$toolkit_prefix/built-from" ]; then
  echo "No toolkit for Windows in $toolkit_prefix (tools/windows/build_toolkit.sh builds it)" >&2
  exit 1
fi

# The source entries of the archive are there: build_toolkit.sh adds them.
declare -A version=()
for package in "${packages[@]}"; do
  version[$package]=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  if [ -z "${version[$package]}" ]; then
    echo "apt-get finds no source package $package" >&2
    exit 1
  fi
done

wanted=""
for package in "${packages[@]}"; do
  wanted="$wanted$package ${version[$package]}, "
done
wanted="${wanted}script $(cat "$0" "$tree/tools/windows/check_fluidsynth.sh" "$toolchain" "$intl"/* |
                          sha256sum | cut -c1-16)"
if [ "$(cat "$folder/prefix/built-from" 2>/dev/null)" = "$wanted" ]; then
  echo "FluidSynth for Windows is built, in $folder/prefix"
  exit 0
fi

echo "Building FluidSynth for Windows from Debian's source packages, once, into $folder"
echo "(about 3 minutes on 2 cores; its lines go to $folder/build.log)"
started=$SECONDS
prefix=$folder/prefix
log=$folder/build.log
rm -rf "$folder/source" "$folder/build" "$prefix"
mkdir -p "$folder/source" "$folder/build" "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/bin"
: >"$log"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Runs a step of the build, its lines into the log; on failure shows their end.
step() {
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "Building FluidSynth for Windows failed (the end of $log above)." >&2
    exit 1
  fi
}

# The cross build finds only what is in the prefix (and mingw-w64's own).
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=""
unset PKG_CONFIG_SYSROOT_DIR
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
cmake_cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")

# Debian 13's sources of some libraries come without the configure script that
# Debian's own build makes first; it is made here the same way.
make_configure() {
  if [ ! -x configure ]; then step autoreconf -fi; fi
}

fetch() {
  local package=$1
  (cd "$folder/source" && step apt-get source -qq "$package=${version[$package]}")
  source_dir=$(find "$folder/source" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
  echo "  building $package ${version[$package]}"
}

# zlib and pcre2 for glib, static.
fetch zlib
(cd "$source_dir" && step env CHOST=$host ./configure --static --prefix="$prefix" &&
   step make -j "$jobs" libz.a && step make install)

fetch pcre2
(cd "$source_dir" && make_configure && step ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
   --disable-pcre2grep-libz --disable-pcre2grep-libbz2 --disable-pcre2test-libreadline &&
   step make -j "$jobs" libpcre2-8.la && step make install-libLTLIBRARIES install-includeHEADERS \
   install-nodist_includeHEADERS install-pkgconfigDATA)

fetch libffi
# Its configure builds in a folder named for the system built for.
(cd "$source_dir" && make_configure && step ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
   --disable-docs --disable-multi-os-directory &&
   step make -C "$host" -j "$jobs" && step make -C "$host" install)

# The message catalogue functions, for glib to link.
step $CC -O2 -c "$intl/intl.c" -o "$folder/build/intl.o"
step $AR rcs "$prefix/lib/libintl.a" "$folder/build/intl.o"
cp "$intl/libintl.h" "$prefix/include/"

fetch glib2.0
cat >"$folder/build/meson-cross.txt" <<EOF
[binaries]
c = '$host-gcc-posix'
cpp = '$host-g++-posix'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkgconfig = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'

[properties]
pkg_config_libdir = '$prefix/lib/pkgconfig'

# The intl library is found as the compiler finds any: through these paths.
[built-in options]
c_args = ['-I$prefix/include']
c_link_args = ['-L$prefix/lib']
cpp_args = ['-I$prefix/include']
cpp_link_args = ['-L$prefix/lib']
EOF
step meson setup "$folder/build/glib" "$source_dir" --cross-file "$folder/build/meson-cross.txt" \
  --prefix="$prefix" --libdir=lib --buildtype=release --default-library=shared --wrap-mode=nodownload \
  -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false -Dgtk_doc=false \
  -Dlibmount=disabled -Dselinux=disabled -Dxattr=false -Dsysprof=disabled -Dlibelf=disabled \
  -Ddtrace=false -Dsystemtap=false
step ninja -C "$folder/build/glib" -j "$jobs"
step meson install -C "$folder/build/glib" --no-rebuild --strip
# FluidSynth needs glib-2.0 and gthread-2.0 alone: the rest of glib (gio,
# gobject, gmodule and their programs) is built with them but not kept.
for part in gio gio-unix gio-windows gobject gmodule gmodule-export gmodule-no-export; do
  rm -f "$prefix/lib/pkgconfig/$part-2.0.pc"
done
rm -rf "$prefix"/bin/lib{gio,gobject,gmodule,girepository}-2.0-0.dll \
  "$prefix"/lib/lib{gio,gobject,gmodule,girepository}-2.0.dll.a \
  "$prefix"/bin/g* "$prefix/include/gio-win32-2.0" "$prefix/include/glib-2.0/gio" \
  "$prefix/include/glib-2.0/gobject" "$prefix/include/glib-2.0/glib-object.h" \
  "$prefix/include/glib-2.0/gmodule.h" "$prefix/include/glib-2.0/gmodule"

fetch libsndfile
step cmake -S "$source_dir" -B "$folder/build/libsndfile" "${cmake_cross[@]}" -DBUILD_SHARED_LIBS=OFF \
  -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DENABLE_CPACK=OFF -DENABLE_PACKAGE_CONFIG=OFF -DINSTALL_MANPAGES=OFF
step cmake --build "$folder/build/libsndfile" -j "$jobs"
step cmake --install "$folder/build/libsndfile"

# FluidSynth: the Windows drivers and the file driver; nothing of Linux's and
# no readline, SDL2 or OpenMP.
fetch fluidsynth
step cmake -S "$source_dir" -B "$folder/build/fluidsynth" "${cmake_cross[@]}" -DBUILD_SHARED_LIBS=ON \
  -Denable-libsndfile=ON -Denable-aufile=ON -Denable-dsound=ON -Denable-wasapi=ON -Denable-waveout=ON \
  -Denable-winmidi=ON -Denable-threads=ON \
  -Denable-sdl2=OFF -Denable-readline=OFF -Denable-openmp=OFF -Denable-pulseaudio=OFF -Denable-pipewire=OFF \
  -Denable-jack=OFF -Denable-dbus=OFF -Denable-ladspa=OFF -Denable-libinstpatch=OFF -Denable-midishare=OFF \
  -Denable-oss=OFF -Denable-portaudio=OFF -Denable-network=ON -Denable-ipv6=ON
step cmake --build "$folder/build/fluidsynth" -j "$jobs"
step cmake --install "$folder/build/fluidsynth" --strip
# FluidSynth 2.4 (Debian 13's) names its import library for its DLL; the linker
# looks for the name -lfluidsynth gives, as 2.3's is named.
if [ ! -f "$prefix/lib/libfluidsynth.dll.a" ]; then
  mv "$prefix/lib/libfluidsynth-3.dll.a" "$prefix/lib/libfluidsynth.dll.a"
fi

# Each library's licence, as Debian states it, for the installer.
: >"$prefix/share/licences"
for package in "${packages[@]}"; do
  source_dir=$(find "$folder/source" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
  mkdir -p "$prefix/share/doc/$package"
  cp "$source_dir/debian/copyright" "$prefix/share/doc/$package/copyright"
  echo "$package ${version[$package]}: share/doc/$package/copyright" >>"$prefix/share/licences"
done

if ! "$tree/tools/windows/check_fluidsynth.sh" "$prefix"; then
  echo "FluidSynth for Windows is built, but not whole (see above and $log)." >&2
  exit 1
fi
echo "$wanted" >"$prefix/built-from"
echo "Built FluidSynth for Windows in $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s" \
     "on $jobs cores: $(du -ch "$prefix"/bin/*.dll | tail -n 1 | cut -f1) of DLLs."
