#!/usr/bin/env bash
# Start-up to a shown window: the editor is started RUNS times under a private Xvfb, each time with a
# fresh home (first start: configuration files synchronised from the data folder) and then once more
# with the same home (a later start); the time from exec to the main window being mapped is read by
# polling the X server every 5 ms, so it includes the program's whole start-up; beside it the CPU
# time the program had used by then.
#   bench/ui/startup.sh [BUILD_DIR] [RUNS]        (defaults: build, 5)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
runs="${2:-5}"
work=$(mktemp -d "${TMPDIR:-/tmp}/larime-startup-XXXXXX")
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
until [ -s "$work/display" ]; do sleep 0.05; done
display=$(head -1 "$work/display")
trap cleanup EXIT
export DISPLAY=":$display"

# start HOME: seconds from exec until a visible top-level window of the editor exists.
start() {
  local home="$1" t0 t1 pid
  mkdir -p "$home/run" && chmod 700 "$home/run"
  t0=$(date +%s.%N)
  HOME="$home" XDG_RUNTIME_DIR="$home/run" "$build/bin/larime" >"$home/log" 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "larime ended before showing a window:"; cat "$home/log"; exit 1; }
    sleep 0.005
  done
  t1=$(date +%s.%N)
  # CPU time the program had used by then (user + system, all its threads), in clock ticks.
  ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN{printf "%.3f s wall, %.2f s CPU", b-a, t/hz}'
}

echo "load before: $(uptime)"
for i in $(seq 1 "$runs"); do
  first=$(start "$work/home$i")
  again=$(start "$work/home$i")
  echo "run $i: first start $first; later start $again"
done
echo "load after: $(uptime)"
