#!/usr/bin/env bash
# Makes the export benchmark's 24 photographs: camera-sized JPEGs (4000 x 3000, baseline, quality 92,
# 4:2:0 chroma, as a 12-megapixel camera writes them) cut from the photographs of mate-backgrounds.
# Each is a different 4:3 crop of one of its pictures (the list wraps round, every wrap a tighter crop
# from another corner), enlarged to 4000 x 3000, with a light sensor-like grain so that the files carry
# the fine detail (and the decode cost) of real camera pictures rather than of smooth enlargements.
#   bench/export/make-photos.sh DIR     (writes DIR/photo-01.jpg .. DIR/photo-24.jpg; skips when present)
set -euo pipefail
dir="${1:?usage: make-photos.sh DIR}"
mkdir -p "$dir"
[ -f "$dir/photo-24.jpg" ] && exit 0
mapfile -t sources < <(find /usr/share/backgrounds/mate -iname '*.jpg' | sort)
[ ${#sources[@]} -gt 0 ] || { echo "mate-backgrounds is not installed" >&2; exit 1; }
im=/usr/bin/convert  # ImageMagick itself
gravities=(center northwest southeast northeast southwest)
for i in $(seq 0 23); do
  src="${sources[$((i % ${#sources[@]}))]}"
  wrap=$((i / ${#sources[@]}))
  zoom=$((100 - 12 * wrap))  # per cent of the largest 4:3 crop
  out=$(printf '%s/photo-%02d.jpg' "$dir" $((i + 1)))
  "$im" "$src" -gravity "${gravities[$(((i + wrap) % ${#gravities[@]}))]}" \
    -crop "$(identify -format "%[fx:int(min(w,h*4/3)*$zoom/100)]x%[fx:int(min(w,h*4/3)*$zoom/100*3/4)]+0+0" "$src")" +repage \
    -resize '4000x3000!' -seed $((i + 1)) -attenuate 0.35 +noise Gaussian \
    -interlace none -sampling-factor 2x2 -quality 92 "$out.tmp.jpg"
  mv "$out.tmp.jpg" "$out"
done
