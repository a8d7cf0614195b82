/*
 * Darkens the part of the target that lies outside the layer's location, after turning the
 * location by its angle and mapping it to view pixels with the scale and shift. PaintOverlay uses
 * the live location and angle. PaintJob copies both into its overlay closure, so the job paints
 * the crop as it was when the job was made.
 */
#include "engine/layers/CropLayer.h"

#include "engine/Geometry.h"

#include <QPainter>
#include <QPainterPath>

namespace larime {

void TGR32_CropLayer::PaintShade(QPainter& Buffer, const QRect& Target, const TFloatRect& Location, float Angle,
                                 TFloatPoint Scale, TFloatPoint Shift) {
  QTransform toView;
  RotateAboutCenter(Location, toView, Angle);
  // Qt applies the left factor first, so the rectangle is turned in layer space before scale and
  // shift move it into view pixels.
  toView *= QTransform(Scale.X, 0, 0, Scale.Y, Shift.X, Shift.Y);
  QPainterPath shade;
  shade.addRect(QRectF(Target));
  QPainterPath hole;
  hole.addPolygon(
      toView.map(QPolygonF(QRectF(QPointF(Location.Left, Location.Top), QPointF(Location.Right, Location.Bottom)))));
  hole.closeSubpath();
  Buffer.save();
  Buffer.setOpacity(127 / 255.0);
  // Target minus hole leaves only the surround; save and restore keep the opacity from reaching
  // later painting.
  Buffer.fillPath(shade.subtracted(hole), Qt::black);
  Buffer.restore();
}

void TGR32_CropLayer::PaintOverlay(QPainter& Buffer, const QRect& Target, TFloatPoint Scale, TFloatPoint Shift) {
  PaintShade(Buffer, Target, Location(), Angle(), Scale, Shift);
}

TLayerPaintJob TGR32_CropLayer::PaintJob(const TRenderContext& Context, TFloatPoint Scale, TFloatPoint Shift, const QRect& Clip) {
  TLayerPaintJob job = TGR32_CoreLayer::PaintJob(Context, Scale, Shift, Clip);
  const TFloatRect location = Location();
  const float angle = Angle();
  job.overlay = [location, angle](QPainter& buffer, const QRect& target, TFloatPoint scale, TFloatPoint shift) {
    PaintShade(buffer, target, location, angle, scale, shift);
  };
  return job;
}

}  // namespace larime
