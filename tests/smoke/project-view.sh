#!/usr/bin/env bash
# The project view in the real editor: a project of four photos (larime-cli compose) is opened
# with the magnet on (snapping to layers and to their sizes); a photo is selected, dragged next to
# its neighbour, turned by its rotate handle and another one is resized by a corner. The project
# is saved and larime-cli confirms what changed. Screenshots in the artefacts folder:
# view-band, view-group, view-handles, view-drag, view-snap-move, view-rotate, view-resize and
# view-snap-size.
#
# The coordinates below are screen pixels of a 1100 x 720 window at (0, 0) showing an A4
# landscape page with a 2 x 2 grid and 25 mm gaps, fitted ("100%") below the main tool bar and the
# layer button bar: the photos' boxes are (222..511, 189..365), (577..867, 189..365),
# (222..511, 431..607), (577..867, 431..607).
larime="$1"
cli="$2"
export SMOKE_ARTEFACTS="${3:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

photos=/usr/share/backgrounds/mate/nature
for name in Garden LadyBird Aqua TwoWings; do
  [ -f "$photos/$name.jpg" ] || { echo "SKIP: mate-backgrounds is not installed"; exit 0; }
done
project="$WORK/photos.cpf"
"$cli" compose "$project" "$photos/Garden.jpg" "$photos/LadyBird.jpg" "$photos/Aqua.jpg" "$photos/TwoWings.jpg" \
  --format A4 --landscape --grid 2x2 --gap 25 --dpi 100 >/dev/null || { echo "FAIL: compose"; exit 1; }

# The shipped environment with the magnet on for layers and sizes.
mkdir -p "$USER_DATA/Config"
sed 's/"MagnetMode"="0"/"MagnetMode"="1"/; s/"MagnetBySizeEnabled"="0"/"MagnetBySizeEnabled"="1"/' \
  "$LARIME_DATA_DIR/Config/Env.son" >"$USER_DATA/Config/Env.son"

"$larime" "$project" >>"$WORK/editor.log" 2>&1 &
editor_pid=$!
smoke_pids+=("$editor_pid")
window=$(wait_for_window "Ларимэ - $project") || { echo "FAIL: no window"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1.5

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
drag 176 332 553 469 view-band
screenshot view-group
xdotool mousemove 176 160 click 1  # empty area: the group ends (a click on a member would keep it)
sleep 0.3
xdotool mousemove 367 277 click 1
sleep 0.5
screenshot view-handles
# 2. Drag it right and down, then up to its neighbour, whose left edge it snaps to.
drag 367 277 470 328 view-drag
drag 470 328 431 284 view-snap-move
# 3. Turn it by its rotate handle (50 pixels above the top edge's middle) towards the upper right.
drag 432 139 566 229 view-rotate
# 4. Resize the bottom-right photo by its bottom-right corner, then bring the corner back until
#    its width and height snap to the others' (red marks).
xdotool mousemove 722 519 click 1
sleep 0.5
drag 867 607 901 648 view-resize
drag 901 648 869 609 view-snap-size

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
