/*
 * Deterministic drawing helpers for the generated pictures. An integer hash of a lattice point and
 * seed feeds smoothed value noise, and octaves of that noise are summed into fractal noise. Grain
 * and the marble tile are built from this noise, while a small xorshift generator, colour mixing,
 * a gradient fill, a vignette and a box blur work alongside it. The same coordinates and seed
 * always give the same value, and a positive period wraps lattice indices so the noise tiles. The
 * in-place passes treat scan lines as QRgb, so the images must use a 32-bit format.
 */
#include "ArtNoise.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen::art {

std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x27d4eb2du;
  h ^= std::uint32_t(x) * 0x85ebca6bu;
  h = (h << 13) | (h >> 19);
  h ^= std::uint32_t(y) * 0xc2b2ae35u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1) and never reaches 1.
double hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) { return (hash3(x, y, seed) >> 8) / double(1u << 24); }

namespace {
// Smoothstep maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring cells meet
// without a crease.
double smooth(double t) { return t * t * (3 - 2 * t); }
// A period of zero or less leaves the index unwrapped. A negative remainder is moved into range,
// for example -1 with period 4 becomes 3.
std::int32_t wrap(std::int32_t v, int period) {
  if (period <= 0) return v;
  v %= period;
  return v < 0 ? v + period : v;
}
}  // namespace

// Cell is measured in pixels and period in cells. For x = 96 and a cell of 64, fx = 1.5, ix = 1
// and tx = smooth(0.5) = 0.5, so the result is halfway between the hashes of lattice columns 1 and
// 2.
double valueNoise(double x, double y, double cell, std::uint32_t seed, int period) {
  const double fx = x / cell, fy = y / cell;
  const auto ix = std::int32_t(std::floor(fx)), iy = std::int32_t(std::floor(fy));
  const double tx = smooth(fx - ix), ty = smooth(fy - iy);
  const auto at = [&](std::int32_t cx, std::int32_t cy) { return hash01(wrap(cx, period), wrap(cy, period), seed); };
  const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
  const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Each octave halves both cell and weight and doubles period, so period times cell stays the same
// span in pixels and tiling holds at every octave. The seed is offset per octave so the layers
// differ. Dividing by the total weight keeps the result in [0, 1); three octaves, for example,
// weigh 1 + 0.5 + 0.25 = 1.75. No octave with a cell below one pixel is drawn.
double fbm(double x, double y, double cell, int octaves, std::uint32_t seed, int period) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * valueNoise(x, y, cell, seed + 101u * std::uint32_t(i), period);
    total += weight;
    weight *= 0.5;
    cell *= 0.5;
    if (period > 0) period *= 2;
    if (cell < 1) break;
  }
  return sum / total;
}

std::uint32_t Random::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Uses the top 24 bits of the next state, giving a value from lo up to, but not including, hi.
double Random::uniform(double lo, double hi) { return lo + (hi - lo) * ((next() >> 8) / double(1u << 24)); }

// t is clamped to [0, 1], and all four channels, alpha included, are interpolated linearly.
QColor mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Projects each pixel onto the direction of the angle. lo and hi are the smallest and largest
// projections among the four corners, so the fraction runs from 0 at one extreme corner to 1 at
// the other. At 0 degrees, x = 0 gets `from` and colours move toward `to` across the width.
void fillLinear(QImage& image, const QColor& from, const QColor& to, double angleDegrees) {
  const double a = angleDegrees * M_PI / 180;
  const double dx = std::cos(a), dy = std::sin(a);
  const double w = image.width(), h = image.height();
  const double lo = std::min({0.0, w * dx, h * dy, w * dx + h * dy});
  const double hi = std::max({0.0, w * dx, h * dy, w * dx + h * dy});
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = mix(from, to, ((x * dx + y * dy) - lo) / (hi - lo)).rgba();
  }
}

// The noise lies in [0, 1), so the factor f lies in [1 - amount, 1 + amount). With amount 0.1,
// each colour channel is scaled by 0.9 to 1.1 and clamped to 0..255, while alpha is left as it
// was.
void addGrain(QImage& image, double amount, double cell, int octaves, std::uint32_t seed, int period) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double f = 1 + amount * (fbm(x, y, cell, octaves, seed, period) - 0.5) * 2;
      const QRgb c = line[x];
      auto ch = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
      line[x] = qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), qAlpha(c));
    }
  }
}

// dx and dy run from -1 to 1 from the centre. A corner gives (1 + 1) / 2 = 1 and is darkened by
// the full strength, an edge midpoint by half of it, and the centre not at all.
void vignette(QImage& image, double strength) {
  const double cx = image.width() / 2.0, cy = image.height() / 2.0;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double dx = (x - cx) / cx, dy = (y - cy) / cy;
      const double f = 1 - strength * std::clamp((dx * dx + dy * dy) / 2, 0.0, 1.0);
      const QRgb c = line[x];
      line[x] = qRgba(int(qRed(c) * f), int(qGreen(c) * f), int(qBlue(c) * f), qAlpha(c));
    }
  }
}

namespace {
// One horizontal box pass of the given radius over 4 channels, written transposed so the next
// call blurs the other direction.
QImage boxPassTransposed(const QImage& src, int r) {
  // Keeps a running sum over a window of 2r + 1 pixels: for each output pixel it adds the pixel
  // entering on the right and removes the one leaving on the left. Reads past either end repeat
  // the border pixel, and the sums are divided with integer truncation.
  const int w = src.width(), h = src.height();
  QImage dst(h, w, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    int s[4] = {0, 0, 0, 0};
    auto add = [&](int x, int sign) {
      const QRgb c = in[std::clamp(x, 0, w - 1)];
      s[0] += sign * qRed(c);
      s[1] += sign * qGreen(c);
      s[2] += sign * qBlue(c);
      s[3] += sign * qAlpha(c);
    };
    for (int x = -r; x <= r; ++x) add(x, 1);
    const int n = 2 * r + 1;
    for (int x = 0; x < w; ++x) {
      // Source pixel (x, y) lands at (y, x) in the destination, which is h wide and w tall.
      reinterpret_cast<QRgb*>(dst.scanLine(x))[y] = qRgba(s[0] / n, s[1] / n, s[2] / n, s[3] / n);
      add(x + r + 1, 1);
      add(x - r, -1);
    }
  }
  return dst;
}
}  // namespace

// Each round's two transposed passes blur along both axes and bring the image back to its own
// orientation. Three rounds of box blur give a bell-shaped falloff. The radius is halved, with a
// minimum of 1, so a radius of 1 still uses a three-pixel window; a radius of zero or less returns
// an unblurred 32-bit copy.
QImage blurred(const QImage& image, int radius) {
  QImage work = image.convertToFormat(QImage::Format_ARGB32);
  if (radius <= 0) return work;
  const int r = std::max(1, radius / 2);
  for (int i = 0; i < 3; ++i) work = boxPassTransposed(boxPassTransposed(work, r), r);
  return work;
}

QImage marbleTile(const QColor& Base, const QColor& Vein, std::uint32_t Seed, int Size) {
  QImage image(Size, Size, QImage::Format_RGB32);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      // fbm's period of 2 cells (128 px) keeps the veins continuous across the tile's edges at 256.
      const double n = fbm(x, y, 128, 5, Seed, 2);
      // Diagonal sine stripes bent by the noise. Moving x or y by Size shifts the phase by a whole
      // turn, so the stripes match across the edges.
      const double v = std::fabs(std::sin((x / double(Size) + y / double(Size) + n * 2.5) * 2 * M_PI));
      // The power of 0.35 raises small values sharply (0.1 becomes about 0.45), so veins stay thin
      // where the sine nears zero and most of the tile takes the base colour.
      image.setPixel(x, y, mix(Vein, Base, std::pow(v, 0.35)).rgb());
    }
  return image;
}

}  // namespace datagen::art
