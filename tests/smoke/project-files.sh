#!/usr/bin/env bash
# Project files in the real editor: a new project is saved, opened from the command line, saved
# under another name with "save as" and opened again; larime-cli reads both files. Screenshots:
# project-start.png, project-opened.png, project-save-as.png and project-reopened.png in the
# artefacts folder.
larime="$1"
cli="$2"
export SMOKE_ARTEFACTS="${3:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

first="$WORK/first.cpf"
second="$WORK/second.cpf"

# start [FILE]: runs the editor (with FILE on its command line) and prints its window id.
start() {
  "$larime" "$@" >>"$WORK/editor.log" 2>&1 &
  editor_pid=$!
  smoke_pids+=("$editor_pid")
}

# keys KEYS...: real key presses into the editor (synthetic events sent to a window are ignored);
# a click on the status bar first gives the window the keyboard.
keys() {
  xdotool mousemove 600 700 click 1
  sleep 0.3
  xdotool key "$@"
}

# quit: closes the editor with its exit shortcut and waits for it.
quit() {
  keys ctrl+q
  for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || return 0; sleep 0.1; done
  echo "FAIL: the editor did not close"; exit 1
}

# save_dialog PATH: types a file name into the open save dialog and confirms it.
save_dialog() {
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
}

# 1. A new project, saved under a name typed without the extension.
start
window=$(wait_for_window "Ларимэ") || { echo "FAIL: no window"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1
screenshot project-start
keys ctrl+n
wait_for_window "Ларимэ - Новый проект" >/dev/null || { echo "FAIL: no new project"; exit 1; }
keys ctrl+s
save_dialog "${first%.cpf}"
wait_for_window "Ларимэ - $first" >/dev/null || { echo "FAIL: the new project was not saved"; cat "$WORK/editor.log"; exit 1; }
quit "$window"
[ -s "$first" ] || { echo "FAIL: $first was not written"; exit 1; }

# 2. Opened from the command line, saved as another name without changes.
start "$first"
window=$(wait_for_window "Ларимэ - $first") || { echo "FAIL: $first did not open"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1
screenshot project-opened
keys ctrl+shift+s
sleep 1
screenshot project-save-as
save_dialog "$second"
wait_for_window "Ларимэ - $second" >/dev/null || { echo "FAIL: save as did not write $second"; cat "$WORK/editor.log"; exit 1; }
quit "$window"

# 3. The new file opens again, and both files read the same.
start "$second"
window=$(wait_for_window "Ларимэ - $second") || { echo "FAIL: $second did not open"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1
screenshot project-reopened
quit "$window"

"$cli" info "$first" >"$WORK/first.json" || { echo "FAIL: larime-cli cannot read $first"; exit 1; }
"$cli" info "$second" >"$WORK/second.json" || { echo "FAIL: larime-cli cannot read $second"; exit 1; }
grep -q '"class": "TGR32_ZebProjectView"' "$WORK/second.json" || { echo "FAIL: unexpected document"; cat "$WORK/second.json"; exit 1; }
diff <(grep -v '"file"' "$WORK/first.json") <(grep -v '"file"' "$WORK/second.json") ||
  { echo "FAIL: the saved copy differs from the original"; exit 1; }
recent="$USER_DATA/Config/Projects.son"
grep -q "second.cpf" "$recent" || { echo "FAIL: the recent list misses $second"; cat "$recent"; exit 1; }
echo "PASS"
