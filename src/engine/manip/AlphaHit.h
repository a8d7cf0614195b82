#pragma once
// Pixel tests behind layer hit testing and the rubber band: is anything opaque near a point, or
// inside a rectangle, of a layer's rendered picture.
#include <QImage>
#include <QRect>

#include "engine/EngineTypes.h"

namespace larime {

// Some pixel within HalfSize of (X, Y) in both directions (a square window of 2 * HalfSize + 1)
// has a non-zero alpha. Pixels outside the picture read as OuterColor. A null picture has only
// the outer colour.
bool AlphaWindowHit(const QImage& Picture, int X, int Y, int HalfSize, TColor32 OuterColor = 0);

// Some pixel of the picture inside Rect (picture coordinates, clipped to the picture) has a
// non-zero alpha.
bool AnyOpaquePixel(const QImage& Picture, const QRect& Rect);

}  // namespace larime
