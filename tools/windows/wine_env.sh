# What the Windows programs need to run under Wine on this machine, for the
# scripts of this folder to source:
#     . tools/windows/wine_env.sh BUILD_FOLDER TOOLKIT_PREFIX
# Debian's wine64 has no "wine" command: wine64 is in /usr/lib/wine. The Wine
# prefix is private, in the build folder, and made on first use. The
# toolkit's and mingw-w64's libraries are found through WINEPATH.
wine_build=$1
wine_toolkit=$2
export WINE=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEPREFIX=${WINEPREFIX:-$wine_build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
wine_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
wine_pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$wine_toolkit/bin;$wine_runtime;$wine_pthread"
unset wine_runtime wine_pthread

# Makes the Wine prefix when it is not there yet.
make_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w
  fi
}
