#pragma once
// Geometric warps by reverse mapping: every pixel centre (x, y) of the result is mapped to a
// source position, where the untouched copy of the picture is sampled (bilinear, weighted by
// alpha). A position outside the picture gives a transparent pixel, except where stated. The
// size-dependent amounts scale with f = (width + height) × 2 / 100, so a preview and the print
// look alike.
#include <QImage>

#include <cstdint>

namespace larime::content {

// Rotation growing with the distance from the centre; the picture wraps around at its edges.
void applyTwirl(QImage& image, float scale);
// Swelling from the centre by max(width, height) × power.
void applyBloat(QImage& image, float power);
// Each pixel taken from a random neighbour up to f × scale / 2 away. The jitter comes from seed
// and the pixel's position alone, so a run is the same on any thread and at every rebuild; a
// position outside the picture keeps the pixel that was there.
void applyDisturbance(QImage& image, float scale, std::uint64_t seed);
// A spherical lens over the largest centred ellipse.
void applyFishEye(QImage& image);

}  // namespace larime::content
