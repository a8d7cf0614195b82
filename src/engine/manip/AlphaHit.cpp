/*
 * Pixel tests for hit testing: does a square window or a rectangle of a rendered layer picture
 * hold any pixel with non-zero alpha? Rows are read directly when the format allows.
 */
#include "engine/manip/AlphaHit.h"

#include <algorithm>

namespace larime {

namespace {

// Alpha is read without converting the whole picture; formats without alpha are opaque.
bool rowHasAlpha(const QImage& image, int y, int x0, int x1) {
  // Without an alpha channel every pixel counts, so any non-empty span hits.
  if (!image.hasAlphaChannel()) return x0 <= x1;
  const QImage::Format f = image.format();
  if (f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = x0; x <= x1; ++x)
      if (qAlpha(line[x]) != 0) return true;
    return false;
  }
  for (int x = x0; x <= x1; ++x)
    if (qAlpha(image.pixel(x, y)) != 0) return true;
  return false;
}

bool anyInside(const QImage& image, const QRect& r) {
  const QRect clipped = r.intersected(image.rect());
  if (clipped.isEmpty()) return false;
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    if (rowHasAlpha(image, y, clipped.left(), clipped.right())) return true;
  return false;
}

}  // namespace

bool AlphaWindowHit(const QImage& Picture, int X, int Y, int HalfSize, TColor32 OuterColor) {
  const int half = std::max(HalfSize, 0);
  const QRect window(X - half, Y - half, 2 * half + 1, 2 * half + 1);
  const bool outerOpaque = (OuterColor >> 24) != 0;
  // With an opaque outer colour, a window that reaches past the edge is a hit without reading
  // pixels. A null picture has an empty rect, so in that case any window hits.
  if (outerOpaque && !Picture.rect().contains(window)) return true;
  return !Picture.isNull() && anyInside(Picture, window);
}

bool AnyOpaquePixel(const QImage& Picture, const QRect& Rect) { return !Picture.isNull() && anyInside(Picture, Rect); }

}  // namespace larime
