/*
 * Geometric distortions that rebuild each pixel from another position in a copy of the picture.
 * Each effect supplies a map from an output pixel centre to a source position. warp runs that map
 * over all rows in bands, and Sampler reads the copy bilinearly, either wrapping around the edges
 * or treating outside positions as transparent. Disturbance draws its offsets from a per-pixel
 * generator seeded by position, so its result does not depend on the thread split.
 */
#include "content/filters/Warps.h"

#include "content/filters/PixelRows.h"

#include <numbers>

namespace larime::content {

namespace {

constexpr double kPi = std::numbers::pi;

// Continuous coordinates: pixel i covers [i, i + 1), its centre is i + 0.5.
class Sampler {
 public:
  Sampler(const QImage& source, bool wrap) : FSource(source), FW(source.width()), FH(source.height()), FWrap(wrap) {}

  // With wrapping every position counts as inside, so keepOutside never skips a pixel in that
  // mode.
  bool Inside(double u, double v) const { return FWrap || (u >= 0 && v >= 0 && u < FW && v < FH); }

  QRgb At(double u, double v) const {
    if (!std::isfinite(u) || !std::isfinite(v)) return 0;
    if (FWrap) {
      u = std::fmod(u, double(FW));
      if (u < 0) u += FW;
      v = std::fmod(v, double(FH));
      if (v < 0) v += FH;
    } else if (!Inside(u, v)) {
      return 0;
    }
    // Moving back by half a pixel puts the sample among the four nearest centres; tx and ty are
    // the weights toward the right and lower neighbours.
    const double fx = u - 0.5, fy = v - 0.5;
    const double x0f = std::floor(fx), y0f = std::floor(fy);
    const double tx = fx - x0f, ty = fy - y0f;
    const int x0 = int(x0f), y0 = int(y0f);
    double a = 0, r = 0, g = 0, b = 0;
    // Colours are averaged with alpha as well as distance as weight, so a transparent neighbour
    // adds nothing to the colour. The result's alpha is the plain bilinear alpha.
    const auto take = [&](int x, int y, double weight) {
      if (weight <= 0) return;
      const QRgb p = rowOf(FSource, Row(y))[Column(x)];
      const double wa = weight * qAlpha(p);
      a += wa;
      r += wa * qRed(p);
      g += wa * qGreen(p);
      b += wa * qBlue(p);
    };
    take(x0, y0, (1 - tx) * (1 - ty));
    take(x0 + 1, y0, tx * (1 - ty));
    take(x0, y0 + 1, (1 - tx) * ty);
    take(x0 + 1, y0 + 1, tx * ty);
    if (a <= 0) return 0;
    return qRgba(clamp255(roundEven(r / a)), clamp255(roundEven(g / a)), clamp255(roundEven(b / a)),
                 clamp255(roundEven(a)));
  }

 private:
  // Without wrapping, a sample just past the last centre repeats the edge pixel.
  int Column(int x) const { return FWrap ? ((x % FW) + FW) % FW : std::clamp(x, 0, FW - 1); }
  int Row(int y) const { return FWrap ? ((y % FH) + FH) % FH : std::clamp(y, 0, FH - 1); }

  const QImage& FSource;
  int FW, FH;
  bool FWrap;
};

// The factor is (width + height)·2 / 100, which is 4 for a 100 × 100 picture.
float sizeFactor(const QImage& image) { return float(image.width() + image.height()) * 2.0f / 100.0f; }

// Fills every pixel of image from the copy: map(x, y, u, v) gives the source position of the
// centre (x, y); keepOutside leaves the pixel as it was where the position is outside.
template <class Map>
void warp(QImage& image, bool wrap, bool keepOutside, Map map) {
  if (!prepareArgb(image)) return;
  // Reading from the copy keeps pixels already written in this pass from feeding later ones.
  const QImage source = image.copy();
  if (source.isNull()) return;
  const Sampler sampler(source, wrap);
  const int w = image.width();
  forBands(image.height(), qint64(w) * image.height(), [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      QRgb* out = rowOf(image, y);
      for (int x = 0; x < w; ++x) {
        double u = 0, v = 0;
        map(x + 0.5, y + 0.5, y, u, v);
        if (keepOutside && !sampler.Inside(u, v)) continue;
        out[x] = sampler.At(u, v);
      }
    }
  });
}

// SplitMix64: a small generator whose whole state is one number, so each pixel can have its own.
class PixelRandom {
 public:
  explicit PixelRandom(std::uint64_t seed) : FState(seed) {}
  double Next() {
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits are scaled into [0, 1).
    return double(z >> 11) * 0x1.0p-53;
  }

 private:
  std::uint64_t FState;
};

}  // namespace

void applyTwirl(QImage& image, float scale) {
  const double rx = image.width() / 2.0, ry = image.height() / 2.0;
  // The angle added grows with the distance from the centre, by scale / sizeFactor radians per
  // pixel. The twirl wraps around the edges.
  const double t = double(scale / sizeFactor(image));
  if (!std::isfinite(t)) return;
  warp(image, true, false, [&](double x, double y, int, double& u, double& v) {
    const double dx = x - rx, dy = y - ry;
    const double rho = std::sqrt(dx * dx + dy * dy);
    const double theta = std::atan2(dy, dx) + rho * t;
    u = rho * std::cos(theta) + rx;
    v = rho * std::sin(theta) + ry;
  });
}

void applyBloat(QImage& image, float power) {
  const double W = image.width(), H = image.height();
  const double a = std::max(W, H) * double(power);
  if (!std::isfinite(a)) return;
  warp(image, false, false, [&](double x, double y, int, double& u, double& v) {
    // The displacement vanishes at the borders, where a sine is 0, and on the middle lines, where
    // the cosine is 0. For positive power each pixel samples nearer the middle, so the centre
    // appears enlarged.
    const double c = a * std::sin(kPi * y / H) * std::sin(kPi * x / W);
    u = x + c * std::cos(kPi * x / W);
    v = y + c * std::cos(kPi * y / H);
  });
}

void applyDisturbance(QImage& image, float scale, std::uint64_t seed) {
  // Offsets are uniform within ±d/2 on each axis; pixels whose source falls outside keep their
  // value.
  const double d = double(sizeFactor(image) * scale);
  if (!std::isfinite(d)) return;
  warp(image, false, true, [&](double x, double y, int row, double& u, double& v) {
    // The pixel's own generator, started from the run's seed and its position: the same
    // numbers whichever thread draws them.
    PixelRandom random(seed + (std::uint64_t(row) << 32) + std::uint64_t(x));
    const double r1 = random.Next(), r2 = random.Next();
    u = x + (r1 - 0.5) * d;
    v = y + (r2 - 0.5) * d;
  });
}

void applyFishEye(QImage& image) {
  const double rx = image.width() / 2.0, ry = image.height() / 2.0;
  double m, sx, sy;
  // m is the smaller half-size. The longer axis is scaled down, so the affected area is the
  // ellipse inscribed in the picture.
  if (rx > ry) {
    m = ry, sx = ry / rx, sy = 1;
  } else {
    m = rx, sx = 1, sy = rx / ry;
  }
  warp(image, false, false, [&](double x, double y, int, double& u, double& v) {
    const double cx = (x - rx) * sx, cy = (y - ry) * sy;
    const double e = std::sqrt(cx * cx + cy * cy);
    if (e >= m || e <= 0) {
      u = x, v = y;
      return;
    }
    // The source radius is asin(e / m)·2m/π, which is m/3 at e = m/2, so the middle is magnified;
    // at e = m it reaches m again. Pixels outside the ellipse or at the exact centre stay in
    // place.
    const double k = std::asin(e / m) * (2 * m / kPi) / e;
    u = cx * k + rx;
    v = cy * k + ry;
  });
}

}  // namespace larime::content
