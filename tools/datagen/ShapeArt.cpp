#include "ShapeArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace datagen {

QImage paintLandscape(QSize size, int seed) {
  // The image is not cleared; the opaque sky fill over the whole rectangle sets every pixel first.
  QImage image(size, QImage::Format_ARGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  QLinearGradient sky(0, 0, 0, h * 0.62);
  // Hue moves 7 degrees per seed step and wraps at 360: seed 3 gives (200 + 21) % 360 = 221.
  sky.setColorAt(0, QColor::fromHsv((200 + seed * 7) % 360, 150, 215));
  sky.setColorAt(1, QColor::fromHsv((30 + seed * 5) % 360, 60, 250));
  p.fillRect(QRectF(0, 0, w, h), sky);
  // The glow fades to alpha 0 at its radius, so filling the whole rectangle only tints a disc
  // around the sun.
  QRadialGradient sun(w * 0.72, h * 0.28, h * 0.22);
  sun.setColorAt(0, QColor(255, 250, 220));
  sun.setColorAt(0.45, QColor(255, 225, 140, 230));
  sun.setColorAt(1, QColor(255, 210, 120, 0));
  p.fillRect(QRectF(0, 0, w, h), sun);
  auto hill = [&](double base, double amp, double phase, QColor c) {
    QPainterPath path(QPointF(0, h));
    for (int i = 0; i <= 40; ++i) {
      const double x = w * i / 40.0;
      // Each of the 41 points sits at the baseline h*base, raised or lowered by amp*h times a
      // product of two waves whose phase comes from the seed.
      path.lineTo(x, h * base - amp * h * std::sin(x / w * 5.5 + phase) * std::cos(x / w * 2.1 + phase * 0.5));
    }
    path.lineTo(w, h);
    path.closeSubpath();
    p.fillPath(path, c);
  };
  // The far hill is painted first so the lower, darker near hill covers its foot.
  hill(0.62, 0.10, seed * 0.7, QColor(96, 140, 110));
  hill(0.74, 0.07, seed * 1.3 + 1, QColor(62, 118, 70));
  QLinearGradient lake(0, h * 0.82, 0, h);
  lake.setColorAt(0, QColor(90, 150, 200));
  lake.setColorAt(1, QColor(40, 90, 140));
  p.fillRect(QRectF(0, h * 0.84, w, h * 0.16), lake);
  return image;
}

void drawCentred(QImage& image, const QImage& picture) {
  QPainter p(&image);
  p.drawImage((image.width() - picture.width()) / 2, (image.height() - picture.height()) / 2, picture);
}

QImage paintClipart(QSize size, const QPainterPath& path, QColor top, QColor bottom, double outline) {
  QImage image(size, QImage::Format_ARGB32);
  // Fill value 0 makes every pixel fully transparent, so only the painted shape and shadow show.
  image.fill(0);
  const double side = std::min(size.width(), size.height());
  const double margin = side * 0.06;
  // The scale is applied before the translation, so path coordinate 0 lands on the margin and 1 on
  // the size minus the margin: for 100x80, margin is 4.8 and x runs 4.8..95.2.
  const QTransform place = QTransform::fromScale(size.width() - 2 * margin, size.height() - 2 * margin) *
                           QTransform::fromTranslate(margin, margin);
  const QPainterPath shape = place.map(path);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A soft shadow: the outline spread a little, offset down and right, faint.
  for (int i = 4; i >= 1; --i) {
    // Four passes from wide to narrow pens at low alpha pile up, so the shadow is darkest near the
    // shape and fades outward.
    p.setPen(QPen(QColor(0, 0, 0, 14), side * 0.012 * i, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 16));
    p.drawPath(shape.translated(side * 0.018, side * 0.024));
  }
  const QRectF box = shape.boundingRect();
  QLinearGradient ramp(box.topLeft(), box.bottomLeft());
  ramp.setColorAt(0, top);
  ramp.setColorAt(1, bottom);
  // The outline width is a fraction of the shorter side; zero or a negative value draws no
  // outline.
  p.setPen(outline > 0 ? QPen(bottom.darker(160), side * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                       : QPen(Qt::NoPen));
  p.setBrush(ramp);
  p.drawPath(shape);
  // A gloss on the upper part, clipped to the shape.
  p.setClipPath(shape);
  QLinearGradient gloss(box.topLeft(), QPointF(box.left(), box.top() + box.height() * 0.55));
  gloss.setColorAt(0, QColor(255, 255, 255, 110));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.fillRect(box, gloss);
  return image;
}

}  // namespace datagen
