#!/bin/sh
# The peer of BM_PaintTo_A4At300dpi_NinePhotos: libvips composes the same nine photographs into an
# A4 page at 300 dpi (2480 x 3508), each shrunk on load and centre-cropped to its slot (no turn,
# shadow or frame). Prints the wall time and peak memory of the whole pipeline.
#   bench/engine/vips-a4-compose.sh
set -eu
mate=/usr/share/backgrounds/mate
work=$(mktemp -d "${TMPDIR:-/tmp}/vips-a4-XXXXXX")
trap 'rm -rf "$work"' EXIT
photos="$mate/abstract/Elephants_5640x3172.jpg $(ls "$mate"/nature/*.jpg | sort | head -8 | tr "\n" " ")"
cat > "$work/run.sh" <<SCRIPT
set -e
vips black "$work/page.v" 2480 3508 --bands 3
i=0
for photo in $photos; do
  x=\$((124 + (i % 3) * 769)); y=\$((140 + (i / 3) * 1087))
  vips thumbnail "\$photo" "$work/t.v" 694 --height 912 --crop centre
  vips insert "$work/page.v" "$work/t.v" "$work/next.v" \$x \$y
  mv "$work/next.v" "$work/page.v"
  i=\$((i + 1))
done
SCRIPT
/usr/bin/time -f "libvips: %e s wall, %M KiB peak (largest single step)" sh "$work/run.sh"
