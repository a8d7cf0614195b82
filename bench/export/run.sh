#!/usr/bin/env bash
# Export benchmark: 24 camera-sized photographs in a 4 x 6 grid on an A4 page at 300 dpi (2480 x 3508),
# each filling its cell centre-cropped, written as JPEG at quality 90 with 4:2:0 chroma and optimised
# Huffman tables, by Larime (larime-cli export), by libvips (one process: bench_vips_grid) and by
# ImageMagick (one convert process, the cell size as its JPEG decode hint); beside the JPEG decode floor
# of the same photos at the same reduced scale on one and on two threads. Then a 20-page project (six
# photos a page) exported as one PDF, and a 5-page one to show that memory does not follow the pages.
# Every step runs RUNS times, the steps interleaved round by round; the table gives the minimum and
# median wall time, the median CPU time (user + system, all threads) and the highest peak RSS.
# The PDF exports are long (about a minute each on a loaded machine): they run PDF_RUNS times, in the
# same interleaving, in the first rounds.
#   bench/export/run.sh [BUILD_DIR] [RUNS] [PDF_RUNS]        (defaults: build, 5, 2)
# The photos: bench/export/make-photos.sh, into BUILD_DIR/bench-photos (made once, then reused).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
runs="${2:-5}"
pdf_runs="${3:-2}"
bin="$build/bin"
work=$(mktemp -d "${TMPDIR:-/tmp}/larime-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$here/bench/export/make-photos.sh" "$build/bench-photos"
mapfile -t photos < <(find "$build/bench-photos" -name 'photo-*.jpg' | sort)
[ ${#photos[@]} -eq 24 ] || { echo "expected 24 photos in $build/bench-photos" >&2; exit 1; }

page_w=2480 page_h=3508 cols=4 rows=6 quality=90
cell_w=$((page_w / cols)) cell_h=$((page_h / rows))
im=/usr/bin/convert  # ImageMagick 6 itself

"$bin/larime-cli" compose "$work/grid.cpf" "${photos[@]}" --format A4 --dpi 300 --grid ${cols}x${rows} >/dev/null
"$bin/larime-cli" compose "$work/book20.cpf" "${photos[@]:0:6}" --format A4 --dpi 300 --grid 2x3 --pages 20 >/dev/null
"$bin/larime-cli" compose "$work/book5.cpf" "${photos[@]:0:6}" --format A4 --dpi 300 --grid 2x3 --pages 5 >/dev/null

magick_grid() {
  local args=(-define "jpeg:size=${cell_w}x${cell_h}")
  for r in $(seq 0 $((rows - 1))); do
    args+=('(' "${photos[@]:$((r * cols)):$cols}" -resize "${cell_w}x${cell_h}^" -gravity center
           -extent "${cell_w}x${cell_h}" +append ')')
  done
  "$im" "${args[@]}" -append -background white -gravity northwest -extent "${page_w}x${page_h}" \
    -sampling-factor 2x2 -quality $quality -define jpeg:optimize-coding=true "$1"
}

names=() commands=()
step() { names+=("$1"); commands+=("$2"); }
step "decode floor, 1 thread" "$bin/bench_decode_floor 1 $cell_w $cell_h ${photos[*]}"
step "decode floor, 2 threads" "$bin/bench_decode_floor 2 $cell_w $cell_h ${photos[*]}"
step "Larime export JPEG" "$bin/larime-cli export $work/grid.cpf $work/larime.jpg --quality $quality"
if [ -x "$bin/bench_vips_grid" ]; then
  step "libvips, one process" "$bin/bench_vips_grid $work/vips.jpg $page_w $page_h $cols $rows $quality ${photos[*]}"
else
  echo "bench_vips_grid is not built (libvips-dev missing): libvips is left out" >&2
fi
step "ImageMagick, one convert" "magick_grid $work/magick.jpg"
step "Larime 5-page PDF" "$bin/larime-cli export $work/book5.cpf $work/book5.pdf"
step "Larime 20-page PDF" "$bin/larime-cli export $work/book20.cpf $work/book20.pdf"

echo "load before: $(uptime)"
# One line per run: step index, wall s, CPU s, peak RSS KB.
for round in $(seq 1 "$runs"); do
  for i in "${!names[@]}"; do
    case "${names[$i]}" in *PDF*) [ "$round" -le "$pdf_runs" ] || continue ;; esac
    log="$work/step$i.log"
    # shellcheck disable=SC2086  # the commands are word lists made above
    if [ "${commands[$i]%% *}" = magick_grid ]; then
      /usr/bin/time -f "%e %U %S %M" -o "$work/time" bash -c "$(declare -f magick_grid); $(declare -p photos cell_w cell_h cols rows page_w page_h quality im); ${commands[$i]}" >"$log" 2>&1 ||
        { echo "${names[$i]} failed:"; cat "$log"; exit 1; }
    else
      /usr/bin/time -f "%e %U %S %M" -o "$work/time" ${commands[$i]} >"$log" 2>&1 ||
        { echo "${names[$i]} failed:"; cat "$log"; exit 1; }
    fi
    read -r secs user sys kb <"$work/time"
    echo "$i $secs $(awk -v u="$user" -v s="$sys" 'BEGIN{print u+s}') $kb" >>"$work/runs"
  done
  echo "round $round of $runs done ($(uptime | sed 's/.*load/load/'))" >&2
done
echo "load after: $(uptime)"

for f in larime vips magick; do
  [ -f "$work/$f.jpg" ] && echo "$f.jpg: $(identify -format '%wx%h, quality %Q, sampling %[jpeg:sampling-factor], %b' "$work/$f.jpg")"
done

median() { sort -g | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
stat_of() { awk -v i="$1" -v c="$2" '$1==i {print $c}' "$work/runs"; }
floor=$(stat_of 1 2 | median)
printf '\n| step | min wall s | median wall s | median CPU s | x floor (2 threads, median wall) | peak RSS MB |\n'
printf '|---|---|---|---|---|---|\n'
for i in "${!names[@]}"; do
  min=$(stat_of "$i" 2 | sort -g | head -1)
  med=$(stat_of "$i" 2 | median)
  cpu=$(stat_of "$i" 3 | median)
  rss=$(stat_of "$i" 4 | sort -g | tail -1)
  printf '| %s | %.2f | %.2f | %.2f | %.2f | %d |\n' "${names[$i]}" "$min" "$med" "$cpu" \
    "$(awk -v a="$med" -v b="$floor" 'BEGIN{print a/b}')" $((rss / 1024))
done
for i in "${!names[@]}"; do
  case "${names[$i]}" in
    "Larime 20-page PDF") pages=20 ;;
    "Larime 5-page PDF") pages=5 ;;
    *) continue ;;
  esac
  printf '%s: %.2f s a page (median wall), %.2f s CPU a page\n' "${names[$i]}" \
    "$(awk -v a="$(stat_of "$i" 2 | median)" -v p=$pages 'BEGIN{print a/p}')" \
    "$(awk -v a="$(stat_of "$i" 3 | median)" -v p=$pages 'BEGIN{print a/p}')"
done
