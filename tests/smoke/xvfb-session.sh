# Shared set-up of the smoke tests: a private HOME and a private Xvfb display.
# Sourced by the test scripts; sets DISPLAY, HOME, XDG_* and WORK, and cleans up on exit.
set -euo pipefail

WORK=$(mktemp -d "${TMPDIR:-/tmp}/larime-smoke-XXXXXX")
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
       XDG_CACHE_HOME="$WORK/home/.cache" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
USER_DATA="$XDG_DATA_HOME/ORV Software/Larime"
TEMP_ROOT="$XDG_CACHE_HOME/ORV Software/Larime/Temp"

smoke_pids=()
smoke_cleanup() {
  for pid in "${smoke_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap smoke_cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
smoke_pids+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$WORK/display")"
unset QT_QPA_PLATFORM

# wait_for_window TITLE: prints the id of the first window with exactly that title.
wait_for_window() {
  for _ in $(seq 150); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# screenshot NAME: saves the screen as NAME.png in the smoke artefacts folder.
screenshot() {
  mkdir -p "$SMOKE_ARTEFACTS"
  import -window root "$SMOKE_ARTEFACTS/$1.png"
}
