/*
 * Draws a shape's snapshot into a transparent square image, and gives an unrotated arrow a flatter
 * band.
 */
#include "engine/ShapeThumbnail.h"

#include "engine/Shape.h"

namespace larime {

QImage ShapeThumbnail(const TGR32_Shape& Shape, int Side) {
  QImage image(Side, Side, QImage::Format_ARGB32);
  if (image.isNull()) return image;
  image.fill(0);
  const TShapeSnapshot s = Shape.Snapshot();
  const bool wide = Shape.Builder() && Shape.Builder()->ClassName() == QLatin1String("TGR32_ArrowShape") &&
                    s.coreAngle == 0;
  // With Side 96 the margin is 8 and an unrotated arrow's band is 24, so the drawing coordinates
  // become 8, 24, 88, 72.
  const double margin = Side / 12.0, band = wide ? Side / 4.0 : margin;
  s.draw(image, {margin, band, Side - margin, Side - band});
  return image;
}

}  // namespace larime
