#!/usr/bin/env bash
# Printing in the real editor: a six-page project of photographs (made by larime-cli compose, pages
# of 90 x 130 mm) opens, Ctrl+P shows the print dialog, its preview shows the first A4 sheet with
# four pages in a 2 x 2 grid, and the layout is saved as one PDF through "Сохранить макет как...".
# The PDF is checked for its two A4 sheets. Screenshots: print-dialog.png, print-pdf-sheet1.png.
# Then, in the same dialog: crosses as crop marks saved as PNG sheets (six_1.png, six_2.png at A4
# and 300 dpi), and a booklet with lines as marks saved as one PDF (six pages padded to eight: four
# A4 sides). Screenshots: print-crosses.png, print-booklet-lines.png,
# print-booklet-sheet2.png, print-book-pdf-sheet2.png.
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
project="$WORK/six.cpf"
"$cli" compose "$project" "${photos[@]}" --format 90x130mm --dpi 150 --grid 2x3 --gap 3 \
  --background "#f0e8d8" --pages 6 || { echo "FAIL: larime-cli compose"; exit 1; }

"$larime" "$project" >>"$WORK/editor.log" 2>&1 &
smoke_pids+=($!)
window=$(wait_for_window "Ларимэ - $project") || { echo "FAIL: the project did not open"; cat "$WORK/editor.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1100 720
sleep 1

# No window manager: a click on the status bar gives the window the keyboard.
xdotool mousemove 600 705 click 1
sleep 0.5
xdotool key ctrl+p
dialog=$(wait_for_window "Печать") || { echo "FAIL: no print dialog"; cat "$WORK/editor.log"; exit 1; }
sleep 6   # the first sheet is painted
screenshot print-dialog

# "Сохранить макет как..." -> "Файл в формате PDF" -> the file dialog with six.pdf proposed.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 80)) $((Y + HEIGHT - 25)) click 1
sleep 0.7
xdotool key Down Return
wait_for_window "Сохранение" >/dev/null || { echo "FAIL: no file dialog"; exit 1; }
sleep 0.7
xdotool key ctrl+a
xdotool type --delay 20 "$WORK/six.pdf"
xdotool key Return
for _ in $(seq 150); do [ -s "$WORK/six.pdf" ] && break; sleep 0.2; done
sleep 1
info=$(pdfinfo "$WORK/six.pdf") || { echo "FAIL: six.pdf missing or unreadable"; cat "$WORK/editor.log"; exit 1; }
grep -q '^Pages: *2$' <<<"$info" || { echo "FAIL: six.pdf pages"; echo "$info"; exit 1; }
grep -q '^Page size: *595 x 842 pts' <<<"$info" || { echo "FAIL: six.pdf paper"; echo "$info"; exit 1; }
mkdir -p "$SMOKE_ARTEFACTS"
pdftoppm -f 1 -l 1 -r 40 -png -singlefile "$WORK/six.pdf" "$SMOKE_ARTEFACTS/print-pdf-sheet1"

# The places below are the dialog's own, with the dialog at the screen's corner.
xdotool windowmove "$dialog" 0 0
sleep 0.5
# click X Y: a click at a point of the dialog.
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.7; }
# choose_marks N: the N-th entry of "Маркеры обрезки:" (0 "Нет" .. 3 "Линии").
choose_marks() {
  click 258 291
  xdotool key Home
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 5  # the refresh waits for a pause, then paints the sheet
}
# save_as ITEM NAME: "Сохранить макет как..." -> its ITEM-th entry, saved under NAME.
save_as() {
  click 99 695
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  wait_for_window "Сохранение" >/dev/null || { echo "FAIL: no file dialog"; exit 1; }
  sleep 1.5  # the hidden progress window of an earlier save has the same title
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}
wait_for_file() { for _ in $(seq 300); do [ -s "$1" ] && return 0; sleep 0.2; done; return 1; }

choose_marks 2
screenshot print-crosses
save_as 3 "$WORK/six.png"   # PDF, TIFF, PNG
wait_for_file "$WORK/six_2.png" || { echo "FAIL: six_2.png not written"; cat "$WORK/editor.log"; exit 1; }
sleep 2
for f in six_1 six_2; do
  size=$(identify -format '%wx%h' "$WORK/$f.png") || { echo "FAIL: $f.png unreadable"; exit 1; }
  [ "$size" = "2480x3508" ] || { echo "FAIL: $f.png is $size"; exit 1; }
done
[ ! -e "$WORK/six_3.png" ] || { echo "FAIL: a third sheet"; exit 1; }

choose_marks 3
click 28 318   # "Режим печати книжкой"
sleep 5
screenshot print-booklet-lines
click 751 665  # the next sheet: the back of the first
sleep 2
screenshot print-booklet-sheet2
save_as 1 "$WORK/book.pdf"
wait_for_file "$WORK/book.pdf" || { echo "FAIL: book.pdf not written"; cat "$WORK/editor.log"; exit 1; }
sleep 2
info=$(pdfinfo "$WORK/book.pdf") || { echo "FAIL: book.pdf unreadable"; exit 1; }
grep -q '^Pages: *4$' <<<"$info" || { echo "FAIL: book.pdf pages"; echo "$info"; exit 1; }
grep -q '^Page size: *595 x 842 pts' <<<"$info" || { echo "FAIL: book.pdf paper"; echo "$info"; exit 1; }
mkdir -p "$SMOKE_ARTEFACTS"
pdftoppm -f 2 -l 2 -r 40 -png -singlefile "$WORK/book.pdf" "$SMOKE_ARTEFACTS/print-book-pdf-sheet2"
echo "PASS"
