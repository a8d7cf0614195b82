#!/usr/bin/env bash
# The editor starts under each shipped skin named by the "Skin" setting: the window takes the
# skin's colours and the workspace its background texture. An unusable setting falls back to the
# dark default. Screenshots: skin-<name>.png in the artefacts folder.
larime="$1"
export SMOKE_ARTEFACTS="${2:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

settings="$XDG_CONFIG_HOME/ORV Software/Larime.conf"
mkdir -p "$(dirname "$settings")"

# mean_grey FILE X Y W H: the mean brightness (0..255) of a part of a screenshot.
mean_grey() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" -colorspace Gray -format '%[fx:int(mean*255)]' info:
}

# run_skin SETTING NAME: starts the editor with that setting, opens the File menu, shoots.
run_skin() {
  printf '[General]\nSkin=%s\n' "$1" >"$settings"
  "$larime" >"$WORK/$2.log" 2>&1 &
  local pid=$!
  smoke_pids+=("$pid")
  local window
  window=$(wait_for_window "Ларимэ") || { echo "FAIL: no window for $1"; cat "$WORK/$2.log"; exit 1; }
  xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
  sleep 1
  xdotool mousemove 30 12 click 1   # the "Файл" menu
  sleep 0.5
  screenshot "skin-$2"
  xdotool key Escape
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

run_skin "Skin/Office 2007 Black" black
run_skin "Skin/Office 2007 Silver/" silver
run_skin "Skin/../../etc" fallback

# The workspace (middle of the window) and the status bar (bottom) follow the skin.
black_work=$(mean_grey "$SMOKE_ARTEFACTS/skin-black.png" 400 300 300 200)
silver_work=$(mean_grey "$SMOKE_ARTEFACTS/skin-silver.png" 400 300 300 200)
fallback_work=$(mean_grey "$SMOKE_ARTEFACTS/skin-fallback.png" 400 300 300 200)
echo "workspace brightness: black $black_work, silver $silver_work, fallback $fallback_work"
[ "$black_work" -lt 90 ] || { echo "FAIL: the dark skin's workspace is not dark"; exit 1; }
[ "$silver_work" -gt 150 ] || { echo "FAIL: the light skin's workspace is not light"; exit 1; }
[ "$fallback_work" -eq "$black_work" ] || { echo "FAIL: an unusable setting did not give the default skin"; exit 1; }
echo "PASS"
