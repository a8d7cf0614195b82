#pragma once
// What every filter pass shares: the working format, the clamps and roundings of the filter
// formulas, and the split of a picture's rows between two threads.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <thread>

namespace larime::content {

inline int clamp255(int v) { return std::clamp(v, 0, 255); }

// Nearest integer, halves to even: the processor's default rounding, which the program never
// changes, and far cheaper per pixel than a floor-and-compare.
inline int roundEven(double v) { return int(std::lrint(v)); }

// Filters work on straight (not premultiplied) ARGB32, on pixels of their own: a picture still
// shared with a copy is detached here, once, before threads write rows into it.
inline bool prepareArgb(QImage& image) {
  if (image.isNull()) return false;
  if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
  return !image.isNull() && image.bits() != nullptr;
}

inline QRgb* rowOf(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
inline const QRgb* rowOf(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

inline QRgb withChannels(QRgb p, int r, int g, int b) {
  return (p & 0xFF000000u) | (QRgb(r) << 16) | (QRgb(g) << 8) | QRgb(b);
}

// How many threads a pass over that many pixels uses; small pictures (thumbnails, previews) are
// not worth a thread.
int filterThreadsFor(qint64 pixels);
// Sets the most threads a pass may use (1 or 2; benchmarks compare both). Process-wide.
void setFilterThreadLimit(int threads);

// Runs band(first, last) over [0, count) split in equal bands, one per thread; each band writes
// only its own rows, so the result does not depend on the split.
template <class Band>
void forBands(int count, qint64 pixels, Band band) {
  if (count <= 0) return;
  const int threads = std::min(filterThreadsFor(pixels), count);
  if (threads <= 1) {
    band(0, count);
    return;
  }
  const int half = count / 2;
  std::thread other([&] { band(half, count); });
  band(0, half);
  other.join();
}

// Per pixel of the picture, in place: row[x] = f(row[x]).
template <class F>
void forEachPixel(QImage& image, F f) {
  if (!prepareArgb(image)) return;
  const int w = image.width();
  forBands(image.height(), qint64(w) * image.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      QRgb* row = rowOf(image, y);
      for (int x = 0; x < w; ++x) row[x] = f(row[x]);
    }
  });
}

}  // namespace larime::content
