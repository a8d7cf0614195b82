#!/usr/bin/env bash
# Kill and restore in a real window: a new collage with three pages and a photo, the question
# "Удалить страницу?" open, then SIGTERM: the editor ends within seconds and leaves a recovery
# copy. The next start offers it; "Восстановить" brings the three pages and the photo back.
# Screenshots: recovery-*.png in the artefacts folder.
larime="$1"
export SMOKE_ARTEFACTS="${2:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"
photo=/usr/share/backgrounds/mate/nature/Garden.jpg

mean_grey() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" -colorspace Gray -format '%[fx:int(mean*255)]' info:
}
fail() { echo "FAIL: $1"; cat "$WORK"/larime*.log; exit 1; }
# ends_within SECONDS PID: true when the process has ended in time.
ends_within() {
  for _ in $(seq $(( $1 * 10 ))); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

"$larime" >"$WORK/larime1.log" 2>&1 &
first=$!
smoke_pids+=($first)
window=$(wait_for_window "Ларимэ") || fail "no window"
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1.5
xdotool mousemove 710 249 click 1   # start panel: "Новый коллаж" (beside the side gallery)
sleep 2
for item in 115 115; do              # "Новая страница": two blank pages
  xdotool mousemove 840 86 click 1
  sleep 0.7
  xdotool mousemove 875 "$item" click 1
  sleep 1.5
done
xdotool key ctrl+f                   # "Фотографию": the open-image dialog
wait_for_window ".*" >/dev/null
sleep 3
xdotool type --delay 60 "$photo"
sleep 0.5
xdotool key Return
sleep 4
screenshot recovery-1-edited

xdotool mousemove 990 165 click 1   # the first thumbnail, then Del: "Удалить страницу?"
sleep 0.7
xdotool key Delete
wait_for_window "Внимание" >/dev/null || fail "no question box"
sleep 0.7
screenshot recovery-2-modal-box
kill -TERM "$first"
ends_within 5 "$first" || fail "still running 5 s after SIGTERM with a modal box open"
wait "$first" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "ended with status $status"
ls "$USER_DATA/Recovery/"*.cpf >/dev/null 2>&1 || fail "no recovery copy"

"$larime" >"$WORK/larime2.log" 2>&1 &
second=$!
smoke_pids+=($second)
wait_for_window "Внимание" >/dev/null || fail "no recovery question"
sleep 1
screenshot recovery-3-question
xdotool key Return                  # "Восстановить" is the default button
sleep 4
window=$(wait_for_window "Ларимэ.*" || true)
screenshot recovery-4-restored
shot="$SMOKE_ARTEFACTS/recovery-4-restored.png"
for y in 120 260 400; do             # three thumbnails in the open strip
  [ "$(mean_grey "$shot" 925 "$y" 130 90)" -gt 120 ] || fail "no thumbnail at $y"
done
kill -TERM "$second"
ends_within 5 "$second" || fail "the restored editor did not end on SIGTERM"
echo "PASS"
