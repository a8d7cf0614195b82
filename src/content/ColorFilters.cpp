#include "content/ColorFilters.h"

#include "base/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace larime::content {

namespace {

int clamp255(int v) { return std::clamp(v, 0, 255); }

void ensureArgb(QImage& image) {
  if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
}

template <class F>
void forEachPixel(QImage& image, F f) {
  if (image.isNull()) return;
  ensureArgb(image);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = f(row[x]);
  }
}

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
    const int r1 = clamp255(s[size_t(r)] + delta), g1 = clamp255(s[size_t(g)] + delta), b1 = clamp255(s[size_t(b)] + delta);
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
    const int y = clamp255(int(roundHalfEven(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p))));
    return (p & 0xFF000000u) | (QRgb(y) << 16) | (QRgb(y) << 8) | QRgb(y);
  });
}

int gaussianBlurRadius(QSize size, double radiusFactor) {
  const float f = float(size.width() + size.height()) * 2.0f / 100.0f;
  const double r = double(roundHalfEven(double(float(radiusFactor) * f)));
  return int(std::clamp(r, 1.0, 248.0));
}

void applyGaussianBlur(QImage& image, double radiusFactor) {
  if (image.isNull() || !std::isfinite(radiusFactor)) return;
  ensureArgb(image);
  const int r = gaussianBlurRadius(image.size(), radiusFactor);
  if (r <= 1) return;
  // Quadratic fall-off; the two outermost taps stay 0.
  const int taps = 2 * r + 1;
  std::vector<int> kernel(size_t(taps), 0);
  kernel[size_t(r)] = r * r;
  for (int i = 1; i <= r - 1; ++i) kernel[size_t(r - i)] = kernel[size_t(r + i)] = (r - i) * (r - i);

  const int w = image.width(), h = image.height();
  // The passes' results are whole channel values, so one picture holds the intermediate planes.
  QImage between(w, h, QImage::Format_ARGB32);
  if (between.isNull()) return;
  auto pass = [&](const QImage& from, QImage& to, bool horizontal) {
    const int n = horizontal ? w : h;
    std::vector<QRgb> line(static_cast<size_t>(n));
    const int lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
      for (int i = 0; i < n; ++i)
        line[size_t(i)] = horizontal ? reinterpret_cast<const QRgb*>(from.constScanLine(l))[i]
                                     : reinterpret_cast<const QRgb*>(from.constScanLine(i))[l];
      for (int i = 0; i < n; ++i) {
        int sa = 0, sr = 0, sg = 0, sb = 0, total = 0;
        const int first = std::max(0, i - r), last = std::min(n - 1, i + r);
        for (int j = first; j <= last; ++j) {
          const int k = kernel[size_t(j - i + r)];
          if (k == 0) continue;
          const QRgb p = line[size_t(j)];
          sa += qAlpha(p) * k;
          sr += qRed(p) * k;
          sg += qGreen(p) * k;
          sb += qBlue(p) * k;
          total += k;
        }
        QRgb out = line[size_t(i)];
        if (total > 0) {
          const float q = 1.0f / float(total);
          out = qRgba(int(float(sr) * q), int(float(sg) * q), int(float(sb) * q), int(float(sa) * q));
        }
        if (horizontal)
          reinterpret_cast<QRgb*>(to.scanLine(l))[i] = out;
        else
          reinterpret_cast<QRgb*>(to.scanLine(i))[l] = out;
      }
    }
  };
  pass(image, between, true);
  pass(between, image, false);
}

}  // namespace larime::content
