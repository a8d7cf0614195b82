#!/bin/bash
# Makes the seeds of the reader fuzz targets (fuzz/corpus/<check>/) from datagen's output: a few
# entries of each shipped file kind, cut small so that the fuzzer's mutations reach their values.
#
#   fuzz/make-seeds.sh <stage folder datagen wrote, e.g. build>
#
# Past findings in the corpus folders (names starting "finding-") are kept.
set -euo pipefail
stage=$(cd "$1" && pwd)
corpus="$(cd "$(dirname "$0")" && pwd)/corpus"

# The first N entries below the root of a tag-tree file (the text form: two spaces per level).
first_entries() {  # file count
  python3 - "$1" "$2" <<'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
keep, entries = lines[:2], 0
for line in lines[2:]:
    if line == "end":
        break
    if line.startswith("  ") and not line.startswith("   "):
        entries += 1
    if entries > int(sys.argv[2]):
        continue
    keep.append(line)
print("\n".join(keep + ["end"]))
PY
}

fresh() { mkdir -p "$corpus/$1"; find "$corpus/$1" -type f ! -name 'finding-*' -delete; }
# Whether datagen wrote the file (an older stage may lack some kinds).
has() { [ -f "$1" ] || { echo "make-seeds: no ${1:-file}, skipped" >&2; return 1; }; }

fresh filter_presets
for file in $({ ls "$stage"/Data/Filter/*.son 2>/dev/null || true; } | head -4); do
  first_entries "$file" 2 >"$corpus/filter_presets/$(basename "$file")"
done
# A preset with its caption only: every value is the class's default.
printf 'LarimeSon 1\n"TGR32_FilterCollection"\n  "TGR32_BCSCorrectFilter"\n    "Caption"="Ярче"\n    "Enable"="1"\nend\n' \
  >"$corpus/filter_presets/caption-only.son"

fresh text_styles
if has "$stage/Data/Text/Text.son"; then
  first_entries "$stage/Data/Text/Text.son" 1 >"$corpus/text_styles/one-style.son"
  first_entries "$stage/Data/Text/Text.son" 4 >"$corpus/text_styles/four-styles.son"
fi

fresh page_presets
for file in Preset BookPreset PrintPreset; do
  has "$stage/Data/Language/Rus/$file.son" && cp "$stage/Data/Language/Rus/$file.son" "$corpus/page_presets/$file.son"
done

fresh language_file
# The head of the shipped language file: its comment block and first sections.
has "$stage/Lang/Russian.ini" && head -c 6000 "$stage/Lang/Russian.ini" | sed '$d' >"$corpus/language_file/Russian-head.ini"
printf '\xEF\xBB\xBF[Main]\r\nCaption=Ларимэ\r\n[Main]\r\ncaption=второй\r\n; note\r\n' >"$corpus/language_file/bom-crlf.ini"

fresh frame_entry
# Shipped entries naming the pieces the check lays beside the entry (wood.frame, wood.mask) instead
# of their own, so that their round trip is checked too.
{ ls "$stage"/Data/Frame/*/*.son 2>/dev/null || true; } | head -2 | while read -r file; do
  sed -E 's/"Name"="[^"/]*\.frame"/"Name"="wood.frame"/; s/"Name"="[^"/]*\.mask"/"Name"="wood.mask"/' "$file" \
    >"$corpus/frame_entry/$(basename "$file")"
done
# An entry naming the pieces the check lays beside it, and one reaching for a shared piece.
printf 'LarimeSon 1\n"TGR32_FrameBitmap"\n  "Types"="0"\n  "Enable"="1"\n  "Frame"\n    "Name"="wood.frame"\n  "MaskA"\n    "Name"="wood.mask"\n  "Rect"="0.1,0.1,0.9,0.9"\n  "Size"="12"\nend\n' \
  >"$corpus/frame_entry/wood-pieces.son"

fresh shape_polygons
# Form 0: a polygon stream (little-endian: width, height, polygons; per polygon lines, per line
# points of 16.16 fixed point), here a triangle on a 64 x 48 picture; form 1: the same as the
# stored hexadecimal text; form 2: a stored shape of the shape gallery.
python3 - "$corpus/shape_polygons" <<'PY'
import struct, sys
out = sys.argv[1]
points = [(1, 1), (40, 2), (20, 30)]
stream = struct.pack("<iiiii", 64, 48, 1, 1, len(points)) + b"".join(struct.pack("<ii", x << 16, y << 16) for x, y in points)
open(out + "/stream-triangle", "wb").write(b"\x00" + stream)
open(out + "/hex-triangle", "wb").write(b"\x01" + stream.hex().upper().encode())
PY
shape=$({ ls "$stage"/Data/Shape/*/*.son 2>/dev/null || true; } | head -1)
if has "$shape"; then { printf '\x02'; cat "$shape"; } >"$corpus/shape_polygons/stored-shape"; fi
python3 - "$corpus/shape_polygons" <<'PY'
import struct, sys
square = [(0, 0), (30, 0), (30, 30), (0, 30)]
stream = struct.pack("<iiiii", 100, 80, 1, 1, len(square)) + b"".join(struct.pack("<ii", x << 16, y << 16) for x, y in square)
tree = 'LarimeSon 1\n"TGR32_MultiShape"\n  "ImageWidth"="100"\n  "ImageHeight"="80"\n  "Polygons"=""\n  "Polygons_End"="%s"\nend\n' % stream.hex().upper()
open(sys.argv[1] + "/stored-polygons", "wb").write(b"\x02" + tree.encode())
PY

fresh settings_store
# The settings store as the program writes it (Qt's INI form).
printf '[General]\nRAW_HalfSize=false\nLastPageWidth=210\nLastPageUnits=Миллиметры\nLastPageQualityValue=300\nLastPageOrientationValue=1\nlast_version_date=2026-12-01\nRecoveryInterval=3\nLanguage=Language\\\\Rus\nCustomColors="#ff0000,#00ff00"\n' \
  >"$corpus/settings_store/written-by-program.conf"
