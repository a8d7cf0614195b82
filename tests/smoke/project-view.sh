#!/usr/bin/env bash
# The project view in the real editor: a project of four photos (larime-cli compose) is opened
# with the magnet on (snapping to layers and to their sizes); a photo is selected, dragged next to
# its neighbour, turned by its rotate handle and another one is resized by a corner. The project
# is saved and larime-cli confirms what changed. Screenshots in the artefacts folder:
# view-band, view-group, view-handles, view-drag, view-snap-move, view-rotate, view-resize and
# view-snap-size.
#
# The coordinates below are given in a reference layout: an A4 landscape page with a 2 x 2 grid
# and 25 mm gaps shown at (97.4, 57.3) with a size of 903.8 x 639.3 pixels, where the photos'
# boxes are (174..512, 134..338), (588..926, 134..338), (174..512, 416..620), (588..926, 416..620).
# `at X Y` maps them onto the page as it is really shown, found in a screenshot as the box of the
# page's own colour, so that the window's bars and the zoom may change without breaking the script.
larime="$1"
cli="$2"
export SMOKE_ARTEFACTS="${3:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

photos=/usr/share/backgrounds/mate/nature
for name in Garden LadyBird Aqua TwoWings; do
  [ -f "$photos/$name.jpg" ] || { echo "SKIP: mate-backgrounds is not installed"; exit 0; }
done
project="$WORK/photos.cpf"
# A page colour no part of the window uses, so that the page can be found in a screenshot.
page_colour="#f4efe3"
"$cli" compose "$project" "$photos/Garden.jpg" "$photos/LadyBird.jpg" "$photos/Aqua.jpg" "$photos/TwoWings.jpg" \
  --format A4 --landscape --grid 2x2 --gap 25 --dpi 100 --background "$page_colour" >/dev/null || { echo "FAIL: compose"; exit 1; }

# The shipped environment with the magnet on for layers and sizes.
mkdir -p "$USER_DATA/Config"
sed 's/"MagnetMode"="0"/"MagnetMode"="1"/; s/"MagnetBySizeEnabled"="0"/"MagnetBySizeEnabled"="1"/' \
  "$LARIME_DATA_DIR/Config/Env.son" >"$USER_DATA/Config/Env.son"

"$larime" "$project" >>"$WORK/editor.log" 2>&1 &
editor_pid=$!
smoke_pids+=("$editor_pid")
window=$(wait_for_window "Ларимэ - $project") || { echo "FAIL: no window"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
# The view re-fits its page a moment after the window's size changes: wait until the page's box
# stays the same between two screenshots.
page_box() { convert "$SMOKE_ARTEFACTS/view-start.png" -fill black +opaque "$page_colour" -format '%@\n' info:; }
box=""
for _ in $(seq 20); do
  sleep 0.5
  screenshot view-start
  next=$(page_box)
  [ "$next" = "$box" ] && break
  box=$next
done
read -r PW PH PX PY < <(echo "$box" | tr 'x+' '  ')
[ "${PW:-0}" -gt 100 ] && [ "${PH:-0}" -gt 100 ] || { echo "FAIL: the page is not shown"; exit 1; }
at() { awk -v x="$1" -v y="$2" -v pw="$PW" -v ph="$PH" -v px="$PX" -v py="$PY" \
  'BEGIN { printf "%d %d", px + (x - 97.4) * pw / 903.8 + 0.5, py + (y - 57.3) * ph / 639.3 + 0.5 }'; }

# drag X0 Y0 X1 Y1 [SHOT]: a press, eight moves and a release; SHOT is taken before the release.
drag() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    sleep 0.08
  done
  sleep 0.3
  [ -n "${5:-}" ] && screenshot "$5"
  xdotool mouseup 1
  sleep 0.4
}

# 1. A rubber band from the empty page area over the two photos on the left: both join the group,
#    whose members get dashed frames with corner markers. Then a click on empty area and one on
#    the top-left photo select it alone: the frame with its handles.
drag $(at 120 300) $(at 560 460) view-band
screenshot view-group
xdotool mousemove $(at 120 100) click 1  # empty area: the group ends (a click on a member would keep it)
sleep 0.3
xdotool mousemove $(at 343 236) click 1
sleep 0.5
screenshot view-handles
# 2. Turn it by its rotate handle, 50 screen pixels above the middle of its top edge, towards the
#    upper right.
read -r HX HY < <(at 343 134; echo)
HY=$((HY - 50))
drag "$HX" "$HY" $((HX + 150)) $((HY + 85)) view-rotate
# 3. Drag it by its centre right and down, then up towards its neighbour, whose edge it snaps to.
drag $(at 343 236) $(at 463 296) view-drag
drag $(at 463 296) $(at 418 244) view-snap-move
# 4. Resize the bottom-right photo by its bottom-right corner, then bring the corner back until
#    its width and height snap to the others' (red marks).
xdotool mousemove $(at 757 518) click 1
sleep 0.5
drag $(at 926 620) $(at 966 668) view-resize
drag $(at 966 668) $(at 928 622) view-snap-size

# Keys reach the window after a click on its status bar (synthetic key events sent to a window are
# ignored).
xdotool mousemove 600 710 click 1
sleep 0.3
xdotool key ctrl+s
sleep 5  # the save packs four large photos
xdotool mousemove 600 710 click 1
sleep 0.3
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor_pid" 2>/dev/null && { echo "FAIL: the editor did not close"; exit 1; }

# What the file holds now: the first photo moved and turned, the fourth one's width snapped back to
# the others'.
"$cli" info "$project" >"$WORK/info.json" || { echo "FAIL: larime-cli cannot read the project"; exit 1; }
python3 - "$WORK/info.json" <<'EOF'
import json, sys
layers = json.load(open(sys.argv[1]))["pages"][0]["layers"]
first, fourth = layers[0], layers[3]
loc = first["location"]
assert abs(loc["left"] - 98.4) > 20, f"the first photo did not move: {loc}"
assert 200 < first["angle"] < 340, f"the first photo was not turned: {first['angle']}"
w = fourth["location"]["right"] - fourth["location"]["left"]
others = layers[1]["location"]["right"] - layers[1]["location"]["left"]
assert abs(w - others) < 0.5, f"the fourth photo's width did not snap to the others': {w} against {others}"
print(f"first photo at {loc['left']:.1f},{loc['top']:.1f} turned {first['angle']:.1f}; fourth photo {w:.1f} wide (others {others:.1f})")
EOF
