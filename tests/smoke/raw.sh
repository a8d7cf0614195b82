#!/usr/bin/env bash
# A camera RAW photo added in the real editor: a DNG (a mosaic of a real photograph, written by
# larime_write_dng) is picked in the open-image dialog ("Фотографию", Ctrl+F), "Параметры RAW"
# develops its preview, "Повернуть +90°" turns it, "Продолжить" places the full-size development
# on the page. The project is saved and larime-cli confirms a second photo layer whose picture is
# the developed PNG. Screenshots in the artefacts folder: raw-dialog, raw-turned, raw-placed.
larime="$1"
cli="$2"
write_dng="$3"
export SMOKE_ARTEFACTS="${4:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

photos=/usr/share/backgrounds/mate/nature
for name in Garden Storm; do
  [ -f "$photos/$name.jpg" ] || { echo "SKIP: mate-backgrounds is not installed"; exit 0; }
done
project="$WORK/raw.cpf"
"$cli" compose "$project" "$photos/Garden.jpg" --format A4 --landscape --grid 2x1 --gap 10 --dpi 100 >/dev/null ||
  { echo "FAIL: compose"; exit 1; }
dng="$WORK/Storm.dng"
"$write_dng" "$dng" 3000x2000 1 "$photos/Storm.jpg" || { echo "FAIL: cannot write the DNG"; exit 1; }

"$larime" "$project" >>"$WORK/editor.log" 2>&1 &
editor_pid=$!
smoke_pids+=("$editor_pid")
window=$(wait_for_window "Ларимэ - $project") || { echo "FAIL: no window"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 2

# Keys reach the window after a click on its status bar.
xdotool mousemove 600 710 click 1
sleep 0.3
xdotool key ctrl+f
sleep 2
# The file dialog starts with its name field focused.
xdotool type --delay 20 "$dng"
xdotool key Return
raw_window=$(wait_for_window "Параметры RAW") || { echo "FAIL: the RAW dialog did not open"; exit 1; }
xdotool windowmove "$raw_window" 0 0
sleep 6  # open, unpack and the half-size preview
screenshot raw-dialog

# The dialog at its 1100 x 720 size in the window's corner: "Повернуть +90°", the exposure spin
# edit's up arrow (twice: half a stop brighter) and "Продолжить".
read -r RX RY < <(xdotool getwindowgeometry --shell "$raw_window" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END {print x, y}')
xdotool mousemove $((RX + 998)) $((RY + 613)) click 1
sleep 0.3
xdotool mousemove $((RX + 1062)) $((RY + 409)) click 1
sleep 0.2
xdotool click 1
sleep 6  # the 500 ms pause, then the preview is developed again
screenshot raw-turned
xdotool mousemove $((RX + 933)) $((RY + 696)) click 1
for _ in $(seq 300); do xdotool search --onlyvisible --name "^Параметры RAW\$" >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name "^Параметры RAW\$" >/dev/null 2>&1 && { echo "FAIL: the RAW dialog did not close"; exit 1; }
sleep 3
screenshot raw-placed

xdotool mousemove 600 710 click 1
sleep 0.3
xdotool key ctrl+s
sleep 5
xdotool mousemove 600 710 click 1
sleep 0.3
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor_pid" 2>/dev/null && { echo "FAIL: the editor did not close"; exit 1; }

"$cli" info "$project" >"$WORK/info.json" || { echo "FAIL: larime-cli cannot read the project"; exit 1; }
python3 - "$WORK/info.json" <<'PY'
import json, sys
layers = json.load(open(sys.argv[1]))["pages"][0]["layers"]
assert len(layers) == 2, f"expected the composed photo and the RAW photo, got {len(layers)} layers"
picture = layers[1].get("picture", "")
assert picture.lower().endswith(".png"), f"the added photo is not the developed PNG: {picture}"
print("the RAW photo was added as", picture)
PY
