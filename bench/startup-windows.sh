#!/usr/bin/env bash
# Start-up of quorvel.exe under wine against a bare Win32 program of the
# same build (bench/win32), side by side on one virtual X display with a
# window manager.
#
#   bench/startup-windows.sh [build folder] [runs] [other quorvel.exe...]
#                                          (defaults: build-windows, 10, none)
#
# Each run starts both programs, in alternating order.  Start-up is the time
# from launching wine to the X server mapping the program's first window
# (a MapNotify on the root window).  The wine server and its desktop are
# started once before the runs and kept, so that each run counts the
# program's own start and not wine's.  Prints the medians, the spread
# (the middle half of the runs) and the ratio.  Further arguments name other
# quorvel.exe builds (earlier ones kept aside), started in the same runs and
# set against the same bare window.
# Not a test: nothing here passes or fails on time.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-windows}"
runs="${2:-10}"
others=("${@:3}")
# The program as it ships: stripped, as the packages hold it.
quorvel="$build/package/Quorvel/quorvel.exe"
bare="$build/bin/quorvel_bare_win32.exe"
wine=$(sed -n 's/^QUORVEL_WINE:FILEPATH=//p' "$build/CMakeCache.txt")
for f in "$quorvel" "$bare" "$wine"; do
  [ -x "$f" ] || { echo "startup-windows.sh: $f is missing (build $build first)" >&2; exit 1; }
done
wineserver=$(dirname "$wine")/wineserver
export WINEPREFIX="$PWD/$build/wine-window" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

work=$(mktemp -d)
pids=()
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=${QUORVEL_DISPLAY_FROM:-300}
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
pids+=($!)

[ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1
# A start-up with no box: the variables are not read.
"$wine" reg add 'HKCU\Software\Quorvel' /v SaveVarsOnExit /t REG_SZ /d False /f >/dev/null 2>&1
"$wineserver" -p 2>/dev/null || true  # kept running between the runs
"$wine" cmd /c exit >/dev/null 2>&1 || true
cp "$quorvel" "$bare" "$work/"
programs="quorvel bare"
for i in "${!others[@]}"; do
  cp "${others[$i]}" "$work/other$i.exe"
  programs="$programs other$i"
done

mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
pids+=($!)
exec 3<"$work/events"
sleep 0.3

now_us() { local t=${EPOCHREALTIME/./}; echo "$t"; }
measure() {
  local program=$1 line start mapped pid
  while read -r -t 0.05 -u 3 line; do :; done
  start=$(now_us)
  (cd "$work" && exec "$wine" "$program" >/dev/null 2>&1) &
  pid=$!
  mapped=""
  while read -r -t 30 -u 3 line; do
    if [[ $line == MapNotify* ]]; then
      mapped=$(now_us)
      break
    fi
  done
  [ -n "$mapped" ] || { echo "startup-windows.sh: $program mapped no window" >&2; exit 1; }
  sleep 0.5
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The program's windows are gone before the next run starts.
  sleep 0.3
  echo "$((mapped - start))"
}

for which in $programs; do : >"$work/$which.times"; done
for run in $(seq "$runs"); do
  # Each run starts the programs in another order.
  order=$(echo $programs | tr ' ' '\n' | awk -v r="$run" '{p[NR] = $0} END {for (i = 0; i < NR; i++) print p[(i + r) % NR + 1]}')
  line="run $(printf %2d "$run"):"
  for which in $order; do
    case $which in
      quorvel) program=quorvel.exe ;;
      bare) program=quorvel_bare_win32.exe ;;
      *) program=$which.exe ;;
    esac
    measure "$program" >>"$work/$which.times"
  done
  for which in $programs; do line="$line $which $(tail -n1 "$work/$which.times") us"; done
  echo "$line"
done
# The median and the middle half of the runs (first to third quartile).
summary() {
  sort -n | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    lo = v[int((NR + 3) / 4)]; hi = v[int((3 * NR + 3) / 4)]
    print m, lo, hi }'
}
read -r b blo bhi < <(summary <"$work/bare.times")
echo
echo "medians over $runs runs (launch until the first window is mapped; quartiles in brackets):"
row() {  # row LABEL TIMES
  local m lo hi
  read -r m lo hi < <(summary <"$2")
  awk -v n="$1" -v m="$m" -v lo="$lo" -v hi="$hi" -v b="$b" 'BEGIN {
    printf "  %-24s %8.1f ms [%6.1f-%6.1f]  %5.2f x\n", n, m / 1000, lo / 1000, hi / 1000, m / b }'
}
row quorvel.exe "$work/quorvel.times"
row "bare Win32" "$work/bare.times"
for i in "${!others[@]}"; do row "${others[$i]}" "$work/other$i.times"; done
