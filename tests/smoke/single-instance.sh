#!/usr/bin/env bash
# The editor comes up in a real window; a second copy with a file hands it over and exits at once
# while the first stays and opens the file; closing the first removes its temporary folder.
larime="$1"
export SMOKE_ARTEFACTS="${2:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

mkdir -p "$USER_DATA"
touch "$USER_DATA/log.txt"   # switches the trace log on, so the hand-over can be seen

"$larime" >"$WORK/first.log" 2>&1 &
first=$!
smoke_pids+=("$first")
window=$(wait_for_window "Ларимэ") || { echo "FAIL: no window titled Ларимэ"; cat "$WORK/first.log"; exit 1; }
run_folders=("$TEMP_ROOT"/run-*)
[ -d "${run_folders[0]}" ] || { echo "FAIL: no temporary folder of the running copy"; exit 1; }

# A project to hand over, made by the first copy: new, saved, then a new one again.
keys() {
  xdotool mousemove 600 700 click 1
  sleep 0.3
  xdotool key "$@"
}
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
keys ctrl+n
wait_for_window "Ларимэ - Новый проект" >/dev/null || { echo "FAIL: no new project"; exit 1; }
keys ctrl+s
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$WORK/hand over"
xdotool key Return
wait_for_window "Ларимэ - $WORK/hand over.cpf" >/dev/null || { echo "FAIL: the project was not saved"; exit 1; }
keys ctrl+n
wait_for_window "Ларимэ - Новый проект" >/dev/null || { echo "FAIL: no second new project"; exit 1; }

start=$(date +%s%N)
timeout 10 "$larime" "$WORK/hand over.cpf" || { echo "FAIL: second copy did not exit cleanly"; exit 1; }
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "second copy exited after ${elapsed_ms} ms"
[ "$elapsed_ms" -lt 5000 ] || { echo "FAIL: second copy took ${elapsed_ms} ms"; exit 1; }
kill -0 "$first" || { echo "FAIL: first copy is gone"; exit 1; }

# A second copy without a file leaves silently too.
timeout 10 "$larime" || { echo "FAIL: second copy without a file did not exit cleanly"; exit 1; }
[ "$(xdotool search --name '^Ларимэ$' | wc -l)" -ge 1 ] || { echo "FAIL: window lost"; exit 1; }

for _ in $(seq 50); do grep -q "DoOpenProject: $WORK/hand over.cpf" "$USER_DATA"/_log_*.txt 2>/dev/null && break; sleep 0.1; done
grep -q "DoOpenProject: $WORK/hand over.cpf" "$USER_DATA"/_log_*.txt || { echo "FAIL: the first copy did not receive the file"; exit 1; }
wait_for_window "Ларимэ - $WORK/hand over.cpf" >/dev/null || { echo "FAIL: the first copy did not open the file"; exit 1; }
screenshot single-instance

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$first" 2>/dev/null; then
  echo "FAIL: the window did not close on Ctrl+Q"
  exit 1
fi
wait "$first" || { echo "FAIL: first copy exited with an error"; cat "$WORK/first.log"; exit 1; }
[ ! -e "${run_folders[0]}" ] || { echo "FAIL: temporary folder ${run_folders[0]} left behind"; exit 1; }
echo "PASS"
