#!/usr/bin/env bash
# Export in the real editor: a two-page project of photographs (made by larime-cli compose) is
# exported as JPEG through the quality preview and as one PDF, both from the File menu. The files
# are checked for their pages, pixel size and paper size. Screenshots: export-jpeg-preview.png,
# export-pdf-page1.png (the PDF's first page as pdftoppm draws it) in the artefacts folder.
larime="$1"
cli="$2"
export SMOKE_ARTEFACTS="${3:-$PWD/smoke-artefacts}"
source "$(dirname "$0")/xvfb-session.sh"

photos=()
for name in Aqua Dune Garden LadyBird FreshFlower GreenMeadow; do
  f="/usr/share/backgrounds/mate/nature/$name.jpg"
  [ -f "$f" ] || { echo "SKIP: mate-backgrounds is not installed"; exit 0; }
  photos+=("$f")
done
project="$WORK/trip.cpf"
"$cli" compose "$project" "${photos[@]}" --format A5 --landscape --dpi 150 --grid 3x2 --gap 4 \
  --background "#f0e8d8" --pages 2 || { echo "FAIL: larime-cli compose"; exit 1; }

"$larime" "$project" >>"$WORK/editor.log" 2>&1 &
smoke_pids+=($!)
window=$(wait_for_window "Ларимэ - $project") || { echo "FAIL: the project did not open"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1

# file_menu_item N: opens the File menu and chooses the N-th item counted up from its last one
# ("Выход" is 1; the export group sits right above it, wallpaper 2, JPEG preview 3, PDF 4).
file_menu_item() {
  xdotool mousemove 35 13 click 1
  sleep 0.7
  xdotool key --delay 80 $(printf 'Up %.0s' $(seq "$1")) Return
}

# 1. JPEG with the quality preview, every page: the preview's file dialog proposes trip.jpg
#    beside the project; the page chooser keeps "Все".
file_menu_item 3
wait_for_window "Настройка качества JPEG" >/dev/null || { echo "FAIL: no quality preview"; cat "$WORK/editor.log"; exit 1; }
sleep 2
screenshot export-jpeg-preview
xdotool key Return                                   # "Сохранить"
wait_for_window "Сохранить как" >/dev/null || { echo "FAIL: no file dialog"; exit 1; }
sleep 0.5; xdotool key Return                        # trip.jpg
wait_for_window "Параметры сохранения" >/dev/null || { echo "FAIL: no page chooser"; exit 1; }
sleep 0.5; xdotool key Return                        # all pages
for _ in $(seq 100); do [ -s "$WORK/trip_2.jpg" ] && break; sleep 0.2; done
sleep 1; xdotool key Escape                          # the offer to open the file
for page in 1 2; do
  size=$(identify -format '%wx%h %x' "$WORK/trip_$page.jpg" 2>/dev/null) || { echo "FAIL: trip_$page.jpg missing"; exit 1; }
  # A5 landscape at 150 dpi.
  [[ "$size" == "1240x874 150"* ]] || { echo "FAIL: trip_$page.jpg is $size"; exit 1; }
done

# 2. One PDF of every page.
file_menu_item 4
wait_for_window "Сохранить как" >/dev/null || { echo "FAIL: no PDF file dialog"; exit 1; }
sleep 0.5; xdotool key Return                        # trip.pdf
wait_for_window "Параметры сохранения" >/dev/null || { echo "FAIL: no page chooser"; exit 1; }
sleep 0.5; xdotool key Return
for _ in $(seq 150); do [ -s "$WORK/trip.pdf" ] && break; sleep 0.2; done
sleep 1; xdotool key Escape
info=$(pdfinfo "$WORK/trip.pdf") || { echo "FAIL: trip.pdf missing or unreadable"; exit 1; }
grep -q '^Pages: *2$' <<<"$info" || { echo "FAIL: trip.pdf pages"; echo "$info"; exit 1; }
grep -q '^Page size: *595 x 420 pts' <<<"$info" || { echo "FAIL: trip.pdf paper"; echo "$info"; exit 1; }
mkdir -p "$SMOKE_ARTEFACTS"
pdftoppm -f 1 -l 1 -r 60 -png -singlefile "$WORK/trip.pdf" "$SMOKE_ARTEFACTS/export-pdf-page1"
echo "PASS"
