#!/usr/bin/env bash
# Export benchmark: a 4×6 grid of 24 real photographs on an A4 page at 300 dpi, made by Larime
# (larime-cli compose + export), by libvips and by ImageMagick, beside the JPEG decode floor of the
# same photos; then a 20-page project exported as one PDF. Wall time and peak RSS of each.
#   bench/export/run.sh [BUILD_DIR]        (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
bin="$build/bin"
work=$(mktemp -d "${TMPDIR:-/tmp}/larime-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# 24 photographs from mate-backgrounds (16 JPEGs there: the list wraps round).
mapfile -t all < <(find /usr/share/backgrounds/mate -iname '*.jpg' | sort)
[ ${#all[@]} -gt 0 ] || { echo "mate-backgrounds is not installed"; exit 1; }
photos=()
for i in $(seq 0 23); do photos+=("${all[$((i % ${#all[@]}))]}"); done

page_w=2480 page_h=3508 cols=4 rows=6
cell_w=$((page_w / cols)) cell_h=$((page_h / rows))

results=()
# measure NAME COMMAND...: wall seconds and peak RSS (MB) of one run.
measure() {
  local name="$1"; shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/$name.log" 2>&1 || { echo "$name failed:"; cat "$work/$name.log"; exit 1; }
  read -r secs kb <"$work/time"
  results+=("$name|$secs|$((kb / 1024))")
}

measure "decode floor (2 threads, reduced scale)" "$bin/bench_decode_floor" "$cell_w" "$cell_h" "${photos[@]}"
measure "larime compose" "$bin/larime-cli" compose "$work/grid.cpf" "${photos[@]}" --format A4 --dpi 300 --grid ${cols}x${rows}
measure "larime export JPEG" "$bin/larime-cli" export "$work/grid.cpf" "$work/larime.jpg" --quality 90
measure "vips (thumbnail + arrayjoin)" bash -c '
  set -e; out="$1"; w="$2"; h="$3"; shift 3; i=0; list=()
  for p in "$@"; do t="'"$work"'/v$i.v"; vips thumbnail "$p" "$t" "$w" --height "$h" --crop centre; list+=("$t"); i=$((i+1)); done
  vips arrayjoin "${list[*]}" "$out[Q=90]" --across '"$cols"'
' _ "$work/vips.jpg" "$cell_w" "$cell_h" "${photos[@]}"
measure "ImageMagick montage" montage -define jpeg:size=$((cell_w * 2))x$((cell_h * 2)) "${photos[@]}" \
  -resize "${cell_w}x${cell_h}^" -gravity center -extent "${cell_w}x${cell_h}" -tile ${cols}x${rows} -geometry +0+0 \
  -quality 90 "$work/montage.jpg"

# (b) a 20-page project (the same photos, 6 per page) exported as one PDF.
"$bin/larime-cli" compose "$work/book.cpf" "${photos[@]:0:6}" --format A4 --dpi 300 --grid 2x3 --pages 20 >/dev/null
measure "larime export 20-page PDF" "$bin/larime-cli" export "$work/book.cpf" "$work/book.pdf"

floor=$(echo "${results[0]}" | cut -d'|' -f2)
printf '\n| step | wall s | x floor | peak RSS MB |\n|---|---|---|---|\n'
for r in "${results[@]}"; do
  IFS='|' read -r name secs mb <<<"$r"
  printf '| %s | %s | %s | %s |\n' "$name" "$secs" "$(awk -v a="$secs" -v b="$floor" 'BEGIN{printf "%.2f", a/b}')" "$mb"
done
pages=20
pdf_secs=$(echo "${results[-1]}" | cut -d'|' -f2)
printf '\nPDF: %s s per page\n' "$(awk -v a="$pdf_secs" -v b="$pages" 'BEGIN{printf "%.2f", a/b}')"
