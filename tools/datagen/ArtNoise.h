#pragma once
// Deterministic noise and small drawing helpers for the generated catalog art. Every picture is a
// function of its recipe's numbers alone, so the data folder comes out byte-identical each build.
#include <QColor>
#include <QImage>

#include <cstdint>

namespace datagen::art {

// A fixed 32-bit hash of a lattice point and a seed.
std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Uniform in [0, 1).
double hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Smooth value noise on a lattice of `cell` pixels, in [0, 1]. With period > 0 (in cells) it repeats
// every period cells, so a picture of period × cell pixels tiles seamlessly.
double valueNoise(double x, double y, double cell, std::uint32_t seed, int period = 0);
// Octaves of value noise, each half the cell and weight of the one before; in [0, 1].
double fbm(double x, double y, double cell, int octaves, std::uint32_t seed, int period = 0);

// A small deterministic random stream for placing things (dots, stars, bokeh discs).
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t next();
  double uniform(double lo = 0, double hi = 1);

 private:
  std::uint32_t state_;
};

QColor mix(const QColor& a, const QColor& b, double t);
// A vertical (angle 90) or any-angle linear blend of two colours over the whole picture.
void fillLinear(QImage& image, const QColor& from, const QColor& to, double angleDegrees);
// Multiplies each pixel's colour by 1 + amount × (noise − 0.5) × 2: paper grain, fabric fibres.
void addGrain(QImage& image, double amount, double cell, int octaves, std::uint32_t seed, int period = 0);
// Darkens the edges: strength 0 leaves the picture, 1 makes the corners black.
void vignette(QImage& image, double strength);
// A Gaussian-like blur by three box passes; radius in pixels (alpha blurred too).
QImage blurred(const QImage& image, int radius);

// A tileable marble of Size x Size: Base with veins of Vein that wander with the noise of Seed.
QImage marbleTile(const QColor& Base, const QColor& Vein, std::uint32_t Seed, int Size = 256);

}  // namespace datagen::art
