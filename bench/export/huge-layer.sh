#!/usr/bin/env bash
# A photo layer ten times its page (a 10 x 15 cm page at 150 dpi, 591 x 886) with a soft shadow and the
# catalog's "Bronze" frame, placed so that the page shows the frame's outer corner and the shadow
# ("corner"), or the photo meeting the frame's inner edge ("inner"); exported by larime-cli as PNG under
# /usr/bin/time, which gives wall time, CPU time and peak RSS. The pictures are left in OUT_DIR to look at.
#   bench/export/huge-layer.sh [BUILD_DIR] [OUT_DIR]        (defaults: build, a temporary folder)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
out="${2:-$(mktemp -d "${TMPDIR:-/tmp}/larime-huge-XXXXXX")}"
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/larime-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$here/bench/export/make-photos.sh" "$build/bench-photos"
frames="$build/Data/Frame/Classic"
"$build/bin/larime-cli" compose "$work/base.cpf" "$build/bench-photos/photo-01.jpg" --format 10x15cm --dpi 150
mkdir "$work/x" && (cd "$work/x" && unzip -q ../base.cpf && cp Project.son ../base.son)
cp "$frames/Bronze.frame" "$frames/Bronze_a.mask" "$work/x/"

# Location in fractions of the page; the frame's window is (0.11, 0.145) to (0.89, 0.855) of the layer.
for view in "corner -9,2 -9,2 0,8 0,8" "inner -8,4 -7,95 1,6 2,05"; do
  read -r name left top right bottom <<<"$view"
  python3 - "$work/base.son" "$work/$name.son" "$left" "$top" "$right" "$bottom" <<'PY'
import sys
src, dst, left, top, right, bottom = sys.argv[1:]
s = open(src, encoding="utf-8").read()
head, layer = s.split('"TGR32_PictureLayer"', 1)
def once(old, new):
    global layer
    assert old in layer, old
    layer = layer.replace(old, new, 1)
once('"Left"="0"\n            "Top"="0"\n            "Right"="1"\n            "Bottom"="1"',
     f'"Left"="{left}"\n            "Top"="{top}"\n            "Right"="{right}"\n            "Bottom"="{bottom}"')
once('"Shadow"\n            "Enable"="0"', '"Shadow"\n            "Enable"="1"')
once('"Frame"\n            "Types"="0"\n            "Enable"="0"\n            "Frame"\n              "Name"\n'
     '            "MaskA"\n              "Name"\n',
     '"Frame"\n            "Types"="0"\n            "Enable"="1"\n            "Frame"\n              "Name"="Bronze.frame"\n'
     '            "MaskA"\n              "Name"="Bronze_a.mask"\n')
once('"Left"="0"\n              "Top"="0"\n              "Right"="1"\n              "Bottom"="1"',
     '"Left"="0,11"\n              "Top"="0,145"\n              "Right"="0,89"\n              "Bottom"="0,855"')
open(dst, "w", encoding="utf-8").write(head + '"TGR32_PictureLayer"' + layer)
PY
  (cd "$work/x" && cp "../$name.son" Project.son && zip -q "$work/$name.cpf" Project.son ./*.jpg dublicates.txt Bronze.frame Bronze_a.mask)
  /usr/bin/time -f "$name: %e s wall, %U s user, %S s system, %M KB peak RSS" \
    "$build/bin/larime-cli" export "$work/$name.cpf" "$out/$name.png" >/dev/null
done
echo "pictures in $out"
