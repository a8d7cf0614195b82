#!/usr/bin/env bash
# The editor comes up in a real window; a second copy with a file hands it over and exits at once
# while the first stays; closing the first removes its temporary folder.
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

# A real project to hand over, made without a window.
"$(dirname "$larime")/larime-cli" compose "$WORK/hand over.cpf" "$LARIME_DATA_DIR/Icons/Larime.png" --format 10x15cm \
  || { echo "FAIL: larime-cli compose"; exit 1; }
start=$(date +%s%N)
timeout 10 "$larime" "$WORK/hand over.cpf" || { echo "FAIL: second copy did not exit cleanly"; exit 1; }
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "second copy exited after ${elapsed_ms} ms"
[ "$elapsed_ms" -lt 5000 ] || { echo "FAIL: second copy took ${elapsed_ms} ms"; exit 1; }
kill -0 "$first" || { echo "FAIL: first copy is gone"; exit 1; }

# A second copy without a file leaves silently too.
timeout 10 "$larime" || { echo "FAIL: second copy without a file did not exit cleanly"; exit 1; }
[ "$(xdotool search --name '^Ларимэ$' | wc -l)" -ge 1 ] || { echo "FAIL: window lost"; exit 1; }

# The first copy opened the handed-over project: its caption names the file.
wait_for_window "Ларимэ - $WORK/hand over.cpf" >/dev/null || { echo "FAIL: the first copy did not open the file"; cat "$WORK/first.log"; exit 1; }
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
