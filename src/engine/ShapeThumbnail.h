#pragma once
// The gallery picture of a stored shape: the shape drawn on transparency into a square, an arrow
// (which is wide) in a flatter band, so every shape of a gallery shows at a comparable size.
#include <QImage>

namespace larime {

class TGR32_Shape;

QImage ShapeThumbnail(const TGR32_Shape& Shape, int Side = 96);

}  // namespace larime
