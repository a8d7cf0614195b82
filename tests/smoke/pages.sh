#!/usr/bin/env bash
# Pages in a real window: a new collage, two pages added from "Новая страница" (the strip opens
# with three thumbnails), zoom in to "200%" (the page fills the editor) and back with "Уместить".
# Screenshots: pages-*.png in the artefacts folder.
larime="$1"
export SMOKE_ARTEFACTS="${2:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

# mean_grey FILE X Y W H: the mean brightness (0..255) of a part of a screenshot.
mean_grey() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" -colorspace Gray -format '%[fx:int(mean*255)]' info:
}
fail() { echo "FAIL: $1"; cat "$WORK/larime.log"; exit 1; }

"$larime" >"$WORK/larime.log" 2>&1 &
smoke_pids+=($!)
window=$(wait_for_window "Ларимэ") || fail "no window"
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1.5
xdotool mousemove 710 249 click 1   # start panel: "Новый коллаж" (beside the side gallery)
sleep 2
for item in 115 141; do              # "Новая страница" (layer button bar): a blank page, then a copy
  xdotool mousemove 840 86 click 1
  sleep 0.7
  xdotool mousemove 875 "$item" click 1
  sleep 1.5
done
sleep 1.5
screenshot pages-three
shot="$SMOKE_ARTEFACTS/pages-three.png"
for y in 120 260 400; do             # three white thumbnails in the open strip
  [ "$(mean_grey "$shot" 925 "$y" 130 90)" -gt 200 ] || fail "no thumbnail at $y"
done
[ "$(mean_grey "$shot" 925 540 130 120)" -lt 90 ] || fail "a fourth thumbnail"

# At "100%" the workspace shows around the page; at "200%" the white page covers the editor.
[ "$(mean_grey "$shot" 332 300 10 100)" -lt 120 ] || fail "no workspace beside the fitted page"
xdotool mousemove 909 705 click 1
sleep 0.6
xdotool click 1
sleep 1.5
screenshot pages-zoom200
[ "$(mean_grey "$SMOKE_ARTEFACTS/pages-zoom200.png" 332 300 10 100)" -gt 200 ] || fail "200% does not fill the editor"
xdotool mousemove 705 705 click 1   # "Уместить"
sleep 1.5
screenshot pages-fit
[ "$(mean_grey "$SMOKE_ARTEFACTS/pages-fit.png" 332 300 10 100)" -lt 120 ] || fail "Уместить did not fit the page again"
echo "PASS"
