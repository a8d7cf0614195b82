#pragma once
// The crop overlay of the crop dialog: everything outside the layer's location is darkened by
// half.
#include "engine/Layer.h"

namespace larime {

class TGR32_CropLayer : public TGR32_CoreLayer {
 public:
  explicit TGR32_CropLayer(TGR32_LayerCollection* Collection) : TGR32_CoreLayer(Collection) {}
  QString ClassName() const override { return classname::CropLayer; }
  void PaintOverlay(QPainter& Buffer, const QRect& Target, TFloatPoint Scale, TFloatPoint Shift) override;
  TLayerPaintJob PaintJob(const TRenderContext& Context, TFloatPoint Scale, TFloatPoint Shift, const QRect& Clip) override;

  // Opaque black at master alpha 127 over Target, with the location (view pixels) cut out.
  static void PaintShade(QPainter& Buffer, const QRect& Target, const TFloatRect& Location, float Angle,
                         TFloatPoint Scale, TFloatPoint Shift);
};

}  // namespace larime
