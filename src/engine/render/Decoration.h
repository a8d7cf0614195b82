#pragma once
// Selection decoration drawn over the view: dashed outlines in a colour pattern.
#include "engine/BitmapStripple.h"
#include "engine/EngineTypes.h"

#include <QImage>

namespace larime {

// A one-pixel line from A to B whose pixels take the pattern's colours in turn (the pattern
// advances by its step per pixel, starting at its counter), blended over the buffer. Nothing for
// an empty pattern.
void drawStippleLine(QImage& Buffer, TFloatPoint A, TFloatPoint B, const TGR32_BitmapStripple& Stipple);

}  // namespace larime
