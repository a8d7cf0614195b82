#include "content/ColorFilters.h"

#include "base/Numbers.h"
#include "content/filters/PixelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace larime::content {

namespace {

// One table for all three channels.
void applyTable(QImage& image, const std::array<quint8, 256>& t) {
  forEachPixel(image, [&t](QRgb p) {
    return (p & 0xFF000000u) | (QRgb(t[qRed(p)]) << 16) | (QRgb(t[qGreen(p)]) << 8) | QRgb(t[qBlue(p)]);
  });
}

}  // namespace

void applyBrightnessContrastSaturation(QImage& image, int brightness, int contrast, int saturation) {
  const int kb = int((brightness / 100.0 + 1) * 256);
  const int ks = int((saturation / 100.0 + 1) * 256);
  const int c = contrast == 100 ? 99 : contrast;
  // The two constants differ on purpose: the stored pictures were made with them.
  const double f = c > 0 ? 1.0 / std::cos(c * 0.015707963267948966) : std::cos(c * 0.015708);
  std::array<int, 256> curve{};
  for (int i = 0; i < 256; ++i) curve[size_t(i)] = clamp255(int(roundHalfEven((i - 170) * f + 170)));
  std::array<int, 256> bc{};
  for (int j = 0; j < 256; ++j) bc[size_t(j)] = curve[size_t(clamp255((256 - kb + kb * j) / 256))];
  std::array<int, 256> s{};
  for (int k = 0; k < 256; ++k) s[size_t(k)] = ((k + 1) * ks) / 256;
  std::array<int, 768> d{};
  for (int m = 0; m < 256; ++m)
    for (int t = 0; t < 3; ++t) d[size_t(3 * m + t)] = m - s[size_t(m)];
  forEachPixel(image, [&](QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    const int delta = d[size_t(r + g + b)];
    const int r1 = clamp255(s[size_t(r)] + delta), g1 = clamp255(s[size_t(g)] + delta),
              b1 = clamp255(s[size_t(b)] + delta);
    return (p & 0xFF000000u) | (QRgb(bc[size_t(r1)]) << 16) | (QRgb(bc[size_t(g1)]) << 8) | QRgb(bc[size_t(b1)]);
  });
}

void applyLightness(QImage& image, int amount) {
  std::array<quint8, 256> t{};
  for (int v = 0; v < 256; ++v) t[size_t(v)] = quint8(v + (amount * (255 - v)) / 255);
  applyTable(image, t);
}

void applyDarkness(QImage& image, int amount) {
  std::array<quint8, 256> t{};
  for (int v = 0; v < 256; ++v) t[size_t(v)] = quint8(v - (amount * v) / 255);
  applyTable(image, t);
}

void applyGrayScale(QImage& image) {
  forEachPixel(image, [](QRgb p) {
    const int y = clamp255(roundEven(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p)));
    return (p & 0xFF000000u) | (QRgb(y) << 16) | (QRgb(y) << 8) | QRgb(y);
  });
}

int gaussianBlurRadius(QSize size, double radiusFactor) {
  const float f = float(size.width() + size.height()) * 2.0f / 100.0f;
  const double r = double(roundHalfEven(double(float(radiusFactor) * f)));
  return int(std::clamp(r, 1.0, 248.0));
}

namespace {

// One pass of the quadratic blur along a line of n pixels: out[x] = trunc(sum / total) per
// channel, with sum = Σ (r − |j − x|)² · v[j] over the taps inside the line. The weight is a
// polynomial in j on each side of x, so prefix sums of v, j·v and j²·v give every sum in
// constant time, exactly (64-bit integers), whatever the radius.
class QuadraticBlurLine {
 public:
  void run(const QRgb* in, QRgb* out, int n, int r) {
    p_.assign(size_t(n + 1) * 12, 0);
    for (int j = 0; j < n; ++j) {
      const QRgb px = in[j];
      const qint64 v[4] = {qAlpha(px), qRed(px), qGreen(px), qBlue(px)};
      qint64* next = &p_[size_t(j + 1) * 12];
      const qint64* prev = &p_[size_t(j) * 12];
      for (int c = 0; c < 4; ++c) {
        next[c * 3] = prev[c * 3] + v[c];
        next[c * 3 + 1] = prev[c * 3 + 1] + v[c] * j;
        next[c * 3 + 2] = prev[c * 3 + 2] + v[c] * j * j;
      }
    }
    for (int x = 0; x < n; ++x) {
      const int lo = std::max(0, x - r + 1), hi = std::min(n - 1, x + r - 1);
      // Right side j in [x, hi]: (r + x − j)²; left side j in [lo, x − 1]: (r − x + j)².
      const qint64 cr = r + x, cl = r - x;
      const qint64 total = weights(cr, -1, x, hi) + weights(cl, 1, lo, x - 1);
      int channel[4];
      for (int c = 0; c < 4; ++c) {
        const qint64 sum = sums(c, cr, -1, x, hi) + sums(c, cl, 1, lo, x - 1);
        // The reciprocal in single precision, as the stored pictures were made; the product exact.
        const float q = 1.0f / float(total);
        channel[c] = std::clamp(int(double(sum) * double(q)), 0, 255);
      }
      out[x] = qRgba(channel[1], channel[2], channel[3], channel[0]);
    }
  }

 private:
  // Σ over j in [a, b] of (c + sign·j)² · v[j] = c² Σv + 2c·sign Σjv + Σj²v.
  qint64 sums(int channel, qint64 c, int sign, int a, int b) const {
    if (a > b) return 0;
    const qint64* hi = &p_[size_t(b + 1) * 12 + size_t(channel) * 3];
    const qint64* lo = &p_[size_t(a) * 12 + size_t(channel) * 3];
    return c * c * (hi[0] - lo[0]) + 2 * c * sign * (hi[1] - lo[1]) + (hi[2] - lo[2]);
  }
  // The same with every v = 1.
  static qint64 weights(qint64 c, int sign, qint64 a, qint64 b) {
    if (a > b) return 0;
    auto s1 = [](qint64 k) { return k * (k + 1) / 2; };                // Σ j, j = 0..k
    auto s2 = [](qint64 k) { return k * (k + 1) * (2 * k + 1) / 6; };  // Σ j², j = 0..k
    const qint64 count = b - a + 1;
    const qint64 sj = s1(b) - (a > 0 ? s1(a - 1) : 0);
    const qint64 sjj = s2(b) - (a > 0 ? s2(a - 1) : 0);
    return c * c * count + 2 * c * sign * sj + sjj;
  }

  std::vector<qint64> p_;
};

}  // namespace

void applyGaussianBlur(QImage& image, double radiusFactor) {
  if (!std::isfinite(radiusFactor) || image.isNull()) return;
  applyGaussianBlurPixels(image, gaussianBlurRadius(image.size(), radiusFactor));
}

void applyGaussianBlurPixels(QImage& image, int radius) {
  const int r = radius;
  if (r <= 1 || !prepareArgb(image)) return;
  const int w = image.width(), h = image.height();
  // The passes' results are whole channel values, so one picture holds the intermediate planes.
  QImage between(w, h, QImage::Format_ARGB32);
  if (between.isNull()) return;
  // Rows, then columns, each split between the threads: a line's result depends on that line only.
  forBands(h, qint64(w) * h, [&](int first, int last) {
    QuadraticBlurLine line;
    for (int y = first; y < last; ++y) line.run(rowOf(std::as_const(image), y), rowOf(between, y), w, r);
  });
  forBands(w, qint64(w) * h, [&](int first, int last) {
    QuadraticBlurLine line;
    std::vector<QRgb> column(static_cast<size_t>(h)), result(static_cast<size_t>(h));
    for (int x = first; x < last; ++x) {
      for (int y = 0; y < h; ++y) column[size_t(y)] = rowOf(std::as_const(between), y)[x];
      line.run(column.data(), result.data(), h, r);
      for (int y = 0; y < h; ++y) rowOf(image, y)[x] = result[size_t(y)];
    }
  });
}

}  // namespace larime::content
