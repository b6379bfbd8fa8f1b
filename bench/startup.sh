#!/usr/bin/env bash
# Start-up time and peak memory of quorvel against two yardsticks, on a
# virtual X display: the same-pixels program (bench/same_pixels: the first
# frame of quorvel's main window drawn with stock Qt widgets, generated
# from the calculator's model) and a bare Qt Widgets program of the same
# shape (bench/bare).
#
#   bench/startup.sh [build folder] [runs]      (defaults: build, 10)
#
# Each run starts the three programs, the order turning from run to run so
# that none always meets the warmer caches.  For steadier figures on a busy
# machine pin the whole run to a few cores (taskset -c 12-14 bench/startup.sh).  Start-up is the time from launching the program
# to the X server mapping its first top-level window (seen as a MapNotify on
# the root window, so neither program needs to cooperate).  Memory is the
# peak resident size (VmHWM) once the window has been up for a moment.
# Prints the medians and the ratios of quorvel to each yardstick, and a last
# line "ratios: ..." for scripts (bench/report).  Needs Xvfb and xev.  The
# display is the first free one from STARTUP_DISPLAY (default 90).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-10}"
settle="${SETTLE_SECONDS:-0.5}"

quorvel="$build/bin/quorvel"
same="$build/bin/quorvel_same_pixels"
bare="$build/bin/quorvel_bare_qt"
for program in "$quorvel" "$same" "$bare"; do
  [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 1; }
done
for tool in Xvfb xev stdbuf; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
xev_pid=""
cleanup() {
  [ -n "$xev_pid" ] && kill "$xev_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=${STARTUP_DISPLAY:-90}
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.05
done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

# A home of its own: settings written there, not in the user's.  The
# calculator is told not to read vars.dat, so that a first run's "cannot
# find" box does not count against it.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/Quorvel" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The settings the same-pixels program was generated with.
cp bench/startup.conf "$XDG_CONFIG_HOME/Quorvel/Quorvel.conf"

# One watcher of the root window for the whole run, line by line.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
xev_pid=$!
exec 3<"$work/events"
sleep 0.2

# Microseconds since the epoch, without starting a process.
now_us() { local t=${EPOCHREALTIME/./}; echo "$t"; }

# measure PROGRAM -> prints "startup_us hwm_kb"
measure() {
  local program=$1 line start mapped pid hwm
  while read -r -t 0.01 -u 3 line; do :; done  # forget earlier events
  start=$(now_us)
  "$program" >/dev/null 2>&1 &
  pid=$!
  mapped=""
  while read -r -t 20 -u 3 line; do
    if [[ $line == MapNotify* ]]; then
      mapped=$(now_us)
      break
    fi
  done
  if [ -z "$mapped" ]; then
    kill "$pid" 2>/dev/null || true
    echo "startup.sh: $program mapped no window" >&2
    exit 1
  fi
  sleep "$settle"
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$((mapped - start)) $hwm"
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

names=(quorvel same bare)
programs=("$quorvel" "$same" "$bare")
for which in "${names[@]}"; do : >"$work/$which"; done
for run in $(seq "$runs"); do
  for k in 0 1 2; do
    i=$(((run + k) % 3))
    measure "${programs[$i]}" >>"$work/${names[$i]}"
  done
  printf 'run %2d: quorvel %s | same pixels %s | bare %s\n' "$run" "$(tail -n1 "$work/quorvel")" \
    "$(tail -n1 "$work/same")" "$(tail -n1 "$work/bare")"
done

column_median() { cut -d' ' -f"$2" "$work/$1" | median; }
echo
echo "medians over $runs runs (start-up until the window is mapped; peak resident memory):"
awk -v qt="$(column_median quorvel 1)" -v st="$(column_median same 1)" -v bt="$(column_median bare 1)" \
    -v qm="$(column_median quorvel 2)" -v sm="$(column_median same 2)" -v bm="$(column_median bare 2)" 'BEGIN {
  printf "  quorvel       %8.1f ms   %8.2f MiB\n", qt / 1000, qm / 1024
  printf "  same pixels   %8.1f ms   %8.2f MiB\n", st / 1000, sm / 1024
  printf "  bare Qt       %8.1f ms   %8.2f MiB\n", bt / 1000, bm / 1024
  printf "  quorvel / same pixels  %6.3f x  %6.3f x\n", qt / st, qm / sm
  printf "  quorvel / bare Qt      %6.3f x  %6.3f x\n", qt / bt, qm / bm
  printf "  same pixels / bare Qt  %6.3f x  %6.3f x\n", st / bt, sm / bm
  printf "ratios: time %.4f %.4f memory %.4f %.4f ms %.2f %.2f %.2f MiB %.3f %.3f %.3f\n", qt / st, qt / bt, qm / sm, qm / bm, qt / 1000, st / 1000, bt / 1000, qm / 1024, sm / 1024, bm / 1024
}'
