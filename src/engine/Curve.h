#pragma once
// The content of a curve layer: a polyline drawn 1 pixel wide in opaque red. No operation adds
// points yet (how they are entered and stored is open), so a curve layer shows only its shadow.
#include "engine/Recordable.h"

#include <QImage>
#include <QPolygonF>

namespace larime {

class TGR32_Curve : public TGR32_Recordable {
 public:
  explicit TGR32_Curve(TGR32_History* History = nullptr) : TGR32_Recordable(History) {}
  QString ClassName() const override { return QStringLiteral("TGR32_Curve"); }

  QPolygonF& Line() { return FLine; }
  const QPolygonF& Line() const { return FLine; }
  void Clear() { FLine.clear(); }
  // Opens and closes an empty history change, as the stored form carries no points.
  void Assign(const TGR32_Curve& Source);
  // The polyline in opaque red, nothing with fewer than two points.
  static void DrawLine(QImage& Bitmap, const QPolygonF& Line);
  void Draw(QImage& Bitmap) const { DrawLine(Bitmap, FLine); }

 private:
  QPolygonF FLine;
};

}  // namespace larime
