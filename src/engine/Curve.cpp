/*
 * Draws a curve's polyline onto an image with antialiasing, while Assign only opens a history
 * change.
 */
#include "engine/Curve.h"

#include <QPainter>

namespace larime {

void TGR32_Curve::Assign(const TGR32_Curve& Source) {
  if (&Source == this) return;
  TGR32_HistoryChange change(History(), this);
}

void TGR32_Curve::DrawLine(QImage& Bitmap, const QPolygonF& Line) {
  // A null image also draws nothing.
  if (Bitmap.isNull() || Line.size() < 2) return;
  QPainter p(&Bitmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 0, 0), 1.0));
  p.drawPolyline(Line);
}

}  // namespace larime
