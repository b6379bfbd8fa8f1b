#!/usr/bin/env bash
# Key stroke to pixels settled in quorvel.exe under wine, on 6 and on 2047
# values: the Linux window benchmark (bench/window, built in build/) driving
# the Windows program in the window tests' wine prefix.
#
#   bench/window-windows.sh [rounds] [quorvel.exe]
#
# (defaults: 10 rounds, the packaged build-windows/package/Quorvel/quorvel.exe;
# another program, such as an earlier build kept aside, is measured the
# same way, to set two builds side by side in one sitting.)
#
# Not a test: nothing here passes or fails on time.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10}
bench=build/bin/quorvel_window_bench
exe=${2:-build-windows/package/Quorvel/quorvel.exe}
wine=$(sed -n 's/^QUORVEL_WINE:FILEPATH=//p' build-windows/CMakeCache.txt 2>/dev/null || true)
for f in "$bench" "$exe" "$wine"; do
  [ -e "$f" ] || { echo "window-windows.sh: $f is missing (build build/ and build-windows/)" >&2; exit 1; }
done
export WINEPREFIX="$PWD/build-windows/wine-window" WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver=$(dirname "$wine")/wineserver
trap '"$wineserver" -k 2>/dev/null || true' EXIT
display=${QUORVEL_DISPLAY_FROM:-300}
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export QUORVEL_BENCH_DISPLAY=":$display"
"$bench" -wine "$wine" -program "$exe" -rounds "$rounds" -depths 6,2047 -paste 0
