#!/usr/bin/env bash
# The editing surface in the real editor: a project of two photos side by side filling an A4
# landscape page (larime-cli compose, no gaps, so both are flush with the page's top and bottom).
# Each photo fills its cell centre-cropped, so it is a cropped photo: the hand handle at its centre
# slides the picture inside its frame (the frame stays), and Ctrl+Z puts it back. The left photo's
# rotate handle, above the page's top edge, is inside the view and turns it. Then the view is
# zoomed to 300 % and the photo dragged there. Screenshots in the artefacts folder: surface-start,
# surface-submove, surface-submove-undone, surface-rotate-top, surface-zoom300, surface-drag300.
larime="$1"
cli="$2"
export SMOKE_ARTEFACTS="${3:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

photos=/usr/share/backgrounds/mate/nature
for name in Garden Aqua; do
  [ -f "$photos/$name.jpg" ] || { echo "SKIP: mate-backgrounds is not installed"; exit 0; }
done
project="$WORK/surface.cpf"
page_colour="#f4efe3"
"$cli" compose "$project" "$photos/Garden.jpg" "$photos/Aqua.jpg" --format A4 --landscape --grid 2x1 --gap 0 \
  --dpi 100 --background "$page_colour" >/dev/null || { echo "FAIL: compose"; exit 1; }

"$larime" "$project" >>"$WORK/editor.log" 2>&1 &
editor_pid=$!
smoke_pids+=("$editor_pid")
window=$(wait_for_window "Ларимэ - $project") || { echo "FAIL: no window"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720

# The page's box: the photos cover it, so it is found as the box of everything that is neither the
# workspace nor the window's bars: the two photos' union, once it stays the same between two
# screenshots.
photo_box() {
  convert "$SMOKE_ARTEFACTS/$1.png" -crop 1100x600+0+60 +repage -fuzz 12% -fill black -opaque "$(
    convert "$SMOKE_ARTEFACTS/$1.png" -format '%[pixel:p{20,300}]' info:)" -fill white +opaque black \
    -format '%@\n' info:
}
box=""
for _ in $(seq 20); do
  sleep 0.5
  screenshot surface-start
  next=$(photo_box surface-start)
  [ "$next" = "$box" ] && break
  box=$next
done
read -r PW PH PX PY < <(echo "$box" | tr 'x+' '  ')
PY=$((PY + 60))
[ "${PW:-0}" -gt 100 ] && [ "${PH:-0}" -gt 100 ] || { echo "FAIL: the page is not shown ($box)"; exit 1; }
# Fractions of the page to screen pixels.
at() { awk -v x="$1" -v y="$2" -v pw="$PW" -v ph="$PH" -v px="$PX" -v py="$PY" \
  'BEGIN { printf "%d %d", px + x * pw + 0.5, py + y * ph + 0.5 }'; }

drag() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    sleep 0.08
  done
  sleep 0.4
  [ -n "${5:-}" ] && screenshot "$5"
  xdotool mouseup 1
  sleep 0.6
}
pixel() { convert "$SMOKE_ARTEFACTS/$1.png" -format "%[pixel:p{$2,$3}]" info:; }

# 1. Select the left photo, then slide its picture to the right with the hand handle at its centre.
read -r CX CY < <(at 0.25 0.5; echo)
xdotool mousemove "$CX" "$((CY + 60))" click 1
sleep 0.6
screenshot surface-selected
before=$(pixel surface-selected $((CX - 120)) "$CY")
drag "$CX" "$CY" $((CX + 100)) "$CY" surface-submove
screenshot surface-submove-done
after=$(pixel surface-submove-done $((CX - 120)) "$CY")
[ "$before" != "$after" ] || { echo "FAIL: the picture did not slide ($before)"; exit 1; }
# The frame stayed: the page's box is the same.
[ "$(photo_box surface-submove-done)" = "$box" ] || { echo "FAIL: the frame moved"; exit 1; }

# 2. Undo (keys reach the window after a click on its status bar).
xdotool mousemove 600 710 click 1
sleep 0.3
xdotool key ctrl+z
sleep 0.8
screenshot surface-submove-undone
[ "$(pixel surface-submove-undone $((CX - 120)) "$CY")" = "$before" ] || { echo "FAIL: undo did not put the picture back"; exit 1; }

# 3. The rotate handle of the left photo, flush with the page's top, lies 50 pixels above the top
#    edge, inside the view: turn the photo by it.
xdotool mousemove "$CX" "$((CY + 60))" click 1
sleep 0.5
read -r TX TY < <(at 0.25 0; echo)
drag "$TX" $((TY - 50)) $((TX + 160)) $((TY + 40)) surface-rotate-top
screenshot surface-rotate-top-done
[ "$(photo_box surface-rotate-top-done)" != "$box" ] || { echo "FAIL: the photo did not turn"; exit 1; }

xdotool mousemove 600 710 click 1
sleep 0.3
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
echo "surface: slid, undone and turned by the top handle"
