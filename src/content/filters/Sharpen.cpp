/*
 * Sharpens in place by comparing each channel with the mean of a square window around the pixel,
 * leaving out the pixel's own row and column. The picture is copied first, so every pixel reads
 * unchanged neighbours while the original is overwritten. Each band of rows keeps its own running
 * column sums and slides them down one row at a time. Per row it builds prefix sums over those
 * sums and over the pixel's row, so each window total costs a few lookups whatever the radius.
 */
#include "content/filters/Sharpen.h"

#include "content/filters/PixelRows.h"

#include <vector>

namespace larime::content {

namespace {

constexpr int kChannels = 3;

// Channel 0 is red, 1 green and 2 blue, read from bits 16, 8 and 0.
int channel(QRgb p, int c) { return int((p >> (16 - 8 * c)) & 0xFF); }

// Sums of the window's columns over the rows first..last, kept as the window slides down.
class ColumnSums {
 public:
  // Starts with the rows of the band's first window, already clipped to the picture by the caller.
  ColumnSums(const QImage& source, int first, int last) : FSource(source), FSums(size_t(source.width()) * kChannels) {
    for (int y = first; y <= last; ++y) AddRow(y, 1);
  }
  void AddRow(int y, int sign) {
    const QRgb* row = rowOf(FSource, y);
    for (int x = 0; x < FSource.width(); ++x)
      for (int c = 0; c < kChannels; ++c) FSums[size_t(x) * kChannels + size_t(c)] += sign * channel(row[x], c);
  }
  qint64 At(int x, int c) const { return FSums[size_t(x) * kChannels + size_t(c)]; }

 private:
  const QImage& FSource;
  std::vector<qint64> FSums;
};

// Prefix sums along a line: Sum(a, b) is the total of entries a..b.
class LinePrefix {
 public:
  // Entry 0 of each channel stays 0, so Sum(0, b) needs no special case.
  explicit LinePrefix(int width) : FPrefix(size_t(width + 1) * kChannels, 0) {}
  template <class Value>
  void Build(int width, Value value) {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < kChannels; ++c)
        FPrefix[size_t(x + 1) * kChannels + size_t(c)] = FPrefix[size_t(x) * kChannels + size_t(c)] + value(x, c);
  }
  qint64 Sum(int a, int b, int c) const {
    return FPrefix[size_t(b + 1) * kChannels + size_t(c)] - FPrefix[size_t(a) * kChannels + size_t(c)];
  }

 private:
  std::vector<qint64> FPrefix;
};

}  // namespace

void applySharpen(QImage& image, int intensity, int neighbourhood) {
  if (!prepareArgb(image)) return;
  const QImage source = image.copy();
  if (source.isNull()) return;
  const int w = image.width(), h = image.height();
  const int r = std::max(0, neighbourhood / 2);
  const double k = intensity / 10.0;
  forBands(h, qint64(w) * h, [&](int first, int last) {
    ColumnSums columns(source, std::max(0, first - r), std::min(h - 1, first + r));
    LinePrefix window(w), line(w);
    for (int y = first; y < last; ++y) {
      if (y > first) {
        // Sliding down one row subtracts the row leaving at the top and adds the row entering at
        // the bottom. Near the edges nothing leaves or enters, so the window shrinks instead.
        if (y - 1 - r >= 0) columns.AddRow(y - 1 - r, -1);
        if (y + r < h) columns.AddRow(y + r, 1);
      }
      const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
      const QRgb* in = rowOf(source, y);
      QRgb* out = rowOf(image, y);
      window.Build(w, [&](int x, int c) { return columns.At(x, c); });
      line.Build(w, [&](int x, int c) { return qint64(channel(in[x], c)); });
      for (int x = 0; x < w; ++x) {
        const int x0 = std::max(0, x - r), x1 = std::min(w - 1, x + r);
        // These are the cells left once the pixel's row and column are removed: (columns −
        // 1)·(rows − 1), which is 4 for an inner pixel at r = 1. The count is zero when r is 0 or
        // the picture is one pixel wide or high, and the mean is then taken as 0.
        const qint64 n = qint64(x1 - x0) * (y1 - y0);
        int v[kChannels];
        for (int c = 0; c < kChannels; ++c) {
          const int own = channel(in[x], c);
          // The window without the pixel's row and column (the pixel itself was taken twice).
          const qint64 sum = window.Sum(x0, x1, c) - line.Sum(x0, x1, c) - columns.At(x, c) + own;
          const qint64 mean = n != 0 ? sum / n : 0;
          // Example: own 100, mean 80 and intensity 5 give 100 + 20·0.5 = 110.
          v[c] = clamp255(int(std::clamp(std::trunc((own - mean) * k + own), -1.0, 256.0)));
        }
        out[x] = withChannels(in[x], v[0], v[1], v[2]);
      }
    }
  });
}

}  // namespace larime::content
