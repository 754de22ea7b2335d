#!/usr/bin/env bash
# Runs the given Windows test executables under Wine, each as a whole, on a
# private X display, and says for each whether it passed; fails when one fails:
#     tools/windows/run_tests.sh BUILD_FOLDER TOOLKIT_PREFIX TEST.exe...
# Each test's output is kept in BUILD_FOLDER/test-logs/. Wine passes DISPLAY
# to the programs, as it does on a desktop.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/wine_env.sh" "$build" "$2"
shift 2

. "$here/private_display.sh"
start_private_display "$build"
make_wine_prefix
# The widget tests run on the toolkit's offscreen platform, as on Linux; on
# Windows it reads its fonts from the one folder QT_QPA_FONTDIR names, which
# gets the faces the Linux tests use. Wine passes no QT_* variable from here;
# the prefix's own environment (HKCU\Environment) reaches every program.
fonts=$build/test-fonts
rm -rf "$fonts"
mkdir -p "$fonts"
# Liberation's faces of version 2 are in liberation2/ on Debian 12 (where
# liberation/ may hold the older ones, which they replace here), in liberation/
# on Debian 13.
for face in /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/liberation2/*.ttf \
            /usr/share/fonts/truetype/dejavu/*.ttf; do
  if [ -f "$face" ]; then ln -sf "$face" "$fonts/"; fi
done
"$WINE" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d "$("$WINE" winepath -w "$fonts")" /f >/dev/null 2>&1

# The number tests read the table of expected conversions that the build wrote
# with MPFR on the build machine; Wine passes this variable on.
if [ -f "$build/common/float_text_table.txt" ]; then
  FLOAT_TEXT_TABLE=$("$WINE" winepath -w "$build/common/float_text_table.txt" 2>/dev/null)
  export FLOAT_TEXT_TABLE
fi

mkdir -p "$build/test-logs"
failed=()
started=$SECONDS
for test in "$@"; do
  test=$(realpath "$test")
  name=$(basename "$test" .exe)
  log=$build/test-logs/$name.log
  # A test that hangs fails after ten minutes rather than holding the run.
  if (cd "$(dirname "$test")" && timeout --kill-after=10 600 "$WINE" "$test" >"$log" 2>&1); then
    echo "  passed: $name ($(grep -o '\[  PASSED  \] [0-9]* tests\?' "$log" | grep -o '[0-9]*' || echo 0) tests)"
  else
    echo "  FAILED: $name (its output: $log)"
    grep -E '^\[  FAILED  \]|Failure|error' "$log" | head -n 20 || true
    failed+=("$name")
  fi
done
"$WINESERVER" -k 2>/dev/null || true
echo "Ran $# Windows test programs under Wine in $((SECONDS - started)) s; ${#failed[@]} failed."
[ ${#failed[@]} -eq 0 ]
