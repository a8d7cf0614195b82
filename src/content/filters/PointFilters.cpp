#include "content/filters/PointFilters.h"

#include "content/filters/PixelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace larime::content {

namespace {

using Table = std::array<quint8, 256>;

void applyTables(QImage& image, const Table& r, const Table& g, const Table& b) {
  forEachPixel(image, [&](QRgb p) { return withChannels(p, r[qRed(p)], g[qGreen(p)], b[qBlue(p)]); });
}

void applyTable(QImage& image, const Table& t) { applyTables(image, t, t, t); }

// The stretch of one channel: entry min + k is (k·step) div 65536 with step = (256·65536) div n.
Table stretchTable(int lo, int hi) {
  Table t{};
  if (lo >= hi) {
    // One value throughout: kept as it is, not turned black.
    for (int i = 0; i < 256; ++i) t[size_t(i)] = quint8(i);
    return t;
  }
  const int n = hi - lo;
  const qint64 step = (qint64(256) * 65536) / n;
  for (int k = 0; k <= n; ++k) t[size_t(lo + k)] = quint8(std::min<qint64>((k * step) / 65536, 255));
  return t;
}

}  // namespace

void applyAutoContrast(QImage& image) {
  if (!prepareArgb(image)) return;
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  std::mutex merge;
  const int w = image.width();
  forBands(image.height(), qint64(w) * image.height(), [&](int y0, int y1) {
    int l[3] = {255, 255, 255}, h[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y) {
      const QRgb* row = rowOf(std::as_const(image), y);
      for (int x = 0; x < w; ++x) {
        const QRgb p = qAlpha(row[x]) == 0 ? 0xFFFFFFFFu : row[x];
        const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
        for (int i = 0; i < 3; ++i) {
          l[i] = std::min(l[i], c[i]);
          h[i] = std::max(h[i], c[i]);
        }
      }
    }
    const std::lock_guard lock(merge);
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], l[i]);
      hi[i] = std::max(hi[i], h[i]);
    }
  });
  if (lo[0] == 0 && lo[1] == 0 && lo[2] == 0 && hi[0] == 255 && hi[1] == 255 && hi[2] == 255) return;
  applyTables(image, stretchTable(lo[0], hi[0]), stretchTable(lo[1], hi[1]), stretchTable(lo[2], hi[2]));
}

void applyNegative(QImage& image) {
  forEachPixel(image, [](QRgb p) { return p ^ 0x00FFFFFFu; });
}

namespace {

// The HSL pass does two divisions by a pixel's own values and three by a constant per pixel. Both
// kinds come exact from integer multiplications: n div d = (n * inverse[d]) >> 32 with
// inverse[d] = 2^32 div d + 1 for every n below 2^17 and d below 512 (the excess n·d / 2^32 stays
// under 1/d), and the compiler does the same for the constant.
struct HslInverses {
  std::array<quint64, 512> v{};
  HslInverses() {
    for (quint64 d = 1; d < v.size(); ++d) v[d] = (quint64(1) << 32) / d + 1;
  }
  int div(quint32 n, int d) const { return int((quint64(n) * v[size_t(d)]) >> 32); }
};

// A channel's value in HSL to RGB is ((60 - w)·m1 + w·m2) div 15300, where w (of 60) depends on the
// channel's hue distance u: rising over 0..60, 60 to 180, falling over 180..240, 0 after. The table
// runs to 720 so that the red and blue distances (hue + 120, hue + 240) need no wrap.
struct HslHueWeights {
  std::array<quint8, 720> w{};
  HslHueWeights() {
    for (int u = 0; u < 720; ++u) {
      const int a = u % 360;
      w[size_t(u)] = quint8(a < 60 ? a : a < 180 ? 60 : a < 240 ? 240 - a : 0);
    }
  }
};

}  // namespace

void applyHslCorrect(QImage& image, int hue, int saturation, int lightness) {
  const int h = std::clamp(hue, -180, 180);
  int s = std::clamp(saturation, -255, 255);
  const int l = std::clamp(lightness, -255, 255);
  if (s > 0) s = roundEven(std::pow(s / 25.5, 1.7) * 14.5);
  Table t{}, sat{};
  for (int i = 0; i < 256; ++i) {
    t[size_t(i)] = quint8(l < 0 ? clamp255(i - (i * -l) / 256) : clamp255(i + ((255 - i) * l) / 256));
    sat[size_t(i)] = quint8(clamp255(i + (i * s) / 255));
  }
  static const HslInverses inverse;
  static const HslHueWeights weights;
  const quint8* W = weights.w.data();
  // No branches on the pixel's values: photographs make them unpredictable. Every choice below is
  // a select; a grey pixel (delta 0) comes out as t[L] through the same formulas.
  forEachPixel(image, [&](QRgb p) {
    const int R = qRed(p), G = qGreen(p), B = qBlue(p);
    // The largest channel (green before red on a tie, blue only when strictly larger) sets the
    // hue's sector and which difference measures it.
    const bool greenOverRed = G >= R;
    int mx = greenOverRed ? G : R, base = greenOverRed ? 120 : 0, diff = greenOverRed ? B - R : G - B;
    const bool blueOnTop = B > mx;
    base = blueOnTop ? 240 : base;
    diff = blueOnTop ? R - G : diff;
    mx = blueOnTop ? B : mx;
    const int mn = std::min(std::min(R, G), B);
    const int sum = mx + mn, delta = mx - mn, L = sum >> 1;
    const int S = sat[size_t(inverse.div(quint32(255 * delta), L < 128 ? sum : 512 - sum))];
    const int q = inverse.div(quint32(60 * std::abs(diff)), delta);  // truncated toward zero
    int H = (diff < 0 ? -q : q) + h + base;
    H += H < 0 ? 360 : 0;
    H -= H > 359 ? 360 : 0;
    // m2 = (S + 255)·L below L 128, (S + L)·255 − L·S from there: both 255·L + S·min(L, 255 − L).
    const int k = std::min(L, 255 - L);
    const int m1 = 256 * L - S * k, span = 2 * S * k - L;  // m1 = 511·L − m2, span = m2 − m1
    const auto channel = [&](int w) { return t[size_t(std::min(quint32(60 * m1 + w * span) / 15300u, 255u))]; };
    return withChannels(p, channel(W[H + 120]), channel(W[H]), channel(W[H + 240]));
  });
}

void applyGamma(QImage& image, double gamma) {
  const double g = std::isfinite(gamma) ? std::clamp(gamma, 0.01, 7.0) : 1.0;
  Table t{};
  for (int i = 1; i < 256; ++i) t[size_t(i)] = quint8(clamp255(roundEven(255 * std::pow(i / 255.0, 1 / g))));
  applyTable(image, t);
}

namespace {

// The colorized colour of every luma 0..99: the whole tint depends on the luma alone.
std::array<QRgb, 100> colorizeTable(const ColorizeParams& params) {
  // Any stored hue, not only one within a turn of the circle.
  const int H = ((params.hue % 360) + 360) % 360;
  const int S = std::clamp(params.saturation, 0, 99);
  const double luminosity = std::isfinite(params.luminosity) ? params.luminosity : 0;
  std::array<QRgb, 100> out{};
  for (int Y = 0; Y < 100; ++Y) {
    const double scaled = luminosity * Y;
    const int V = int(std::clamp(std::trunc(scaled), 0.0, 99.0));
    int r = V, g = V, b = V;
    if (S != 0) {
      const int f = H % 60;
      const int p = V - (S * V) / 99;
      const int q = V - (S * V * f) / 5940;
      const int t = V - (S * V * (60 - f)) / 5940;
      switch (H / 60) {
        case 0: r = V, g = t, b = p; break;
        case 1: r = q, g = V, b = p; break;
        case 2: r = p, g = V, b = t; break;
        case 3: r = p, g = q, b = V; break;
        case 4: r = t, g = p, b = V; break;
        default: r = V, g = p, b = q; break;
      }
    }
    const auto byte = [](int x) { return clamp255(roundEven(x / 99.0 * 255)); };
    out[size_t(Y)] = withChannels(0, byte(r), byte(g), byte(b));
  }
  return out;
}

int colorizeLuma(QRgb p) { return (21 * qRed(p) + 71 * qGreen(p) + 8 * qBlue(p)) / 256; }

}  // namespace

void applyColorize(QImage& image, const ColorizeParams& params) {
  const std::array<QRgb, 100> tint = colorizeTable(params);
  forEachPixel(image, [&](QRgb p) { return (p & 0xFF000000u) | tint[size_t(colorizeLuma(p))]; });
}

QImage paperLuma(const QImage& texture) {
  if (texture.isNull()) return {};
  const QImage tex = texture.convertToFormat(QImage::Format_RGB32);
  QImage luma(tex.size(), QImage::Format_Grayscale8);
  if (luma.isNull()) return {};
  for (int y = 0; y < tex.height(); ++y) {
    const QRgb* t = rowOf(tex, y);
    uchar* out = luma.scanLine(y);
    for (int x = 0; x < tex.width(); ++x) out[x] = uchar((61 * qRed(t[x]) + 174 * qGreen(t[x]) + 21 * qBlue(t[x])) / 256);
  }
  return luma;
}

namespace {

// The paper texture stretched over the picture, one row at a time. The texture is far smaller than
// a print-size picture (stretching it whole first cost more than the filter itself): it is sampled
// bilinearly, in 8-bit fixed point, from columns and weights worked out once. A texture more than
// twice the picture's size is first reduced smoothly, so nothing aliases.
class PaperSampler {
 public:
  PaperSampler(const QImage& luma, QSize target) : FLuma(luma), FTarget(target) {
    if (luma.width() > 2 * target.width() || luma.height() > 2 * target.height())
      FLuma = luma.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_Grayscale8);
    FColumns.resize(size_t(target.width()));
    for (int x = 0; x < target.width(); ++x) FColumns[size_t(x)] = axis(x, target.width(), FLuma.width());
  }

  // The texture's luma for row y of the picture, one byte per column.
  void Row(int y, uchar* out) const {
    const Tap r = axis(y, FTarget.height(), FLuma.height());
    const uchar* top = FLuma.constScanLine(r.first);
    const uchar* bottom = FLuma.constScanLine(r.second);
    for (size_t x = 0; x < FColumns.size(); ++x) {
      const Tap& c = FColumns[x];
      const int upper = top[c.first] * (256 - c.weight) + top[c.second] * c.weight;
      const int lower = bottom[c.first] * (256 - c.weight) + bottom[c.second] * c.weight;
      out[x] = uchar((upper * (256 - r.weight) + lower * r.weight + 32768) >> 16);
    }
  }

 private:
  struct Tap {
    int first = 0, second = 0, weight = 0;  // weight of the second sample, 0..256
  };
  // Pixel centres line up: target index i samples source position (i + 0.5)·source/target − 0.5.
  static Tap axis(int i, int target, int source) {
    if (source == target) return {i, i, 0};
    const double at = std::clamp((i + 0.5) * source / target - 0.5, 0.0, double(source - 1));
    const int first = int(at);
    return {first, std::min(first + 1, source - 1), int((at - first) * 256 + 0.5)};
  }

  QImage FLuma;
  QSize FTarget;
  std::vector<Tap> FColumns;
};

}  // namespace

void applyAncientPhoto(QImage& image, const ColorizeParams& params, bool drawPaper, QRgb paper,
                       const QImage& luma) {
  if (luma.isNull() || luma.format() != QImage::Format_Grayscale8) {
    applyColorize(image, params);
    return;
  }
  if (!prepareArgb(image)) return;
  const std::array<QRgb, 100> tint = colorizeTable(params);
  const PaperSampler sampler(luma, image.size());
  // blend[m][v] per channel: Round(w·paper + (1 − w)·v) with w = (255 − m) / 255.
  std::vector<quint8> blend;
  if (drawPaper) {
    blend.resize(size_t(3) * 256 * 256);
    const int paperChannel[3] = {qRed(paper), qGreen(paper), qBlue(paper)};
    for (int c = 0; c < 3; ++c)
      for (int m = 0; m < 256; ++m) {
        const double weight = (255 - m) / 255.0;
        for (int v = 0; v < 256; ++v)
          blend[(size_t(c) * 256 + size_t(m)) * 256 + size_t(v)] =
              quint8(clamp255(roundEven(weight * paperChannel[c] + (1 - weight) * v)));
      }
  }
  const int w = image.width();
  // Tint and paper in one pass over the picture.
  forBands(image.height(), qint64(w) * image.height(), [&](int y0, int y1) {
    std::vector<uchar> texture(static_cast<size_t>(w));
    for (int y = y0; y < y1; ++y) {
      QRgb* row = rowOf(image, y);
      sampler.Row(y, texture.data());
      for (int x = 0; x < w; ++x) {
        const QRgb p = (row[x] & 0xFF000000u) | tint[size_t(colorizeLuma(row[x]))];
        const size_t m = texture[size_t(x)];
        if (drawPaper)
          row[x] = withChannels(p, blend[(0 * 256 + m) * 256 + size_t(qRed(p))],
                                blend[(1 * 256 + m) * 256 + size_t(qGreen(p))],
                                blend[(2 * 256 + m) * 256 + size_t(qBlue(p))]);
        else
          row[x] = (p & 0x00FFFFFFu) | (std::min<QRgb>(qAlpha(p), QRgb(m)) << 24);
      }
    }
  });
}

void applyContrast(QImage& image, int amount) {
  Table t{};
  for (int v = 0; v < 256; ++v) {
    const int d = (std::abs(127 - v) * amount) / 255;
    t[size_t(v)] = quint8(v > 127 ? clamp255(v + d) : clamp255(v - d));
  }
  applyTable(image, t);
}

void applySaturation(QImage& image, int amount) {
  forEachPixel(image, [amount](QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    const int m = (r + g + b) / 3;
    const auto move = [&](int v) { return int(quint8(m + (amount * (v - m)) / 255)); };
    return withChannels(p, move(r), move(g), move(b));
  });
}

void applyMonochrome(QImage& image, int level, QRgb colorA, QRgb colorB) {
  forEachPixel(image, [&](QRgb p) {
    const int y = roundEven(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
    const QRgb chosen = y > level ? colorA : colorB;
    const int a = qAlpha(p);
    if (a == 255) return withChannels(p, qRed(chosen), qGreen(chosen), qBlue(chosen));
    const double w = a / 255.0;
    const auto lay = [w](int c, int v) { return clamp255(roundEven(w * c + (1 - w) * v)); };
    return withChannels(p, lay(qRed(chosen), qRed(p)), lay(qGreen(chosen), qGreen(p)), lay(qBlue(chosen), qBlue(p)));
  });
}

}  // namespace larime::content
