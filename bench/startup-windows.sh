#!/usr/bin/env bash
# Start-up of quorvel.exe under wine against a bare Win32 program of the
# same build (bench/win32), side by side on one virtual X display with a
# window manager.
#
#   bench/startup-windows.sh [build folder] [runs]    (defaults: build-windows, 10)
#
# Each run starts both programs, in alternating order.  Start-up is the time
# from launching wine to the X server mapping the program's first window
# (a MapNotify on the root window).  The wine server and its desktop are
# started once before the runs and kept, so that each run counts the
# program's own start and not wine's.  Prints the medians and the ratio.
# Not a test: nothing here passes or fails on time.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-windows}"
runs="${2:-10}"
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

display=300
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
median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$work/quorvel.times"
: >"$work/bare.times"
for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then order="quorvel bare"; else order="bare quorvel"; fi
  for which in $order; do
    if [ "$which" = quorvel ]; then program=quorvel.exe; else program=quorvel_bare_win32.exe; fi
    measure "$program" >>"$work/$which.times"
  done
  printf 'run %2d: quorvel.exe %s us | bare %s us\n' "$run" "$(tail -n1 "$work/quorvel.times")" "$(tail -n1 "$work/bare.times")"
done
q=$(median <"$work/quorvel.times")
b=$(median <"$work/bare.times")
echo
echo "medians over $runs runs (launch until the first window is mapped):"
awk -v q="$q" -v b="$b" 'BEGIN {
  printf "  quorvel.exe   %8.1f ms\n", q / 1000
  printf "  bare Win32    %8.1f ms\n", b / 1000
  printf "  ratio         %8.2f x\n", q / b
}'
