// The icons of the two file types: a page with a small collage, blue for projects, green for
// templates. Drawn here so that nothing is copied from elsewhere.
#include "Generators.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace datagen {

namespace {

// The page is laid out on a 64-unit grid and scaled by size/64, with a 12-unit folded corner and
// four photo rectangles. A dashed icon fills the photos with white; otherwise the fill steps
// lighter through 100, 125, 150 and 175 % of the accent.
QImage fileTypeIcon(int size, QColor accent, bool dashed) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 64.0;
  QPainterPath page;
  page.moveTo(12 * s, 4 * s);
  page.lineTo(42 * s, 4 * s);
  page.lineTo(54 * s, 16 * s);
  page.lineTo(54 * s, 60 * s);
  page.lineTo(12 * s, 60 * s);
  page.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1.5 * s));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.setBrush(QColor(220, 220, 220));
  p.drawPolygon(QPolygonF({QPointF(42 * s, 4 * s), QPointF(42 * s, 16 * s), QPointF(54 * s, 16 * s)}));

  QPen framePen(accent.darker(130), 1.2 * s);
  if (dashed) framePen.setStyle(Qt::DashLine);
  p.setPen(framePen);
  const QRectF photos[] = {{17 * s, 20 * s, 16 * s, 14 * s}, {35 * s, 22 * s, 14 * s, 18 * s}, {17 * s, 37 * s, 16 * s, 18 * s},
                           {35 * s, 43 * s, 14 * s, 12 * s}};
  int shade = 0;
  for (const QRectF& r : photos) {
    p.setBrush(dashed ? QColor(Qt::white) : accent.lighter(100 + 25 * shade++));
    p.drawRect(r);
  }
  return image;
}

}  // namespace

// The && chain stops at the first failed save and returns false, so any later icons are not
// written. Larime.png is the document icon drawn at 128 pixels.
bool generateIcons(const QString& stage) {
  const QString folder = stage + "/Data/Icons";
  QDir().mkpath(folder);
  return fileTypeIcon(64, QColor(40, 110, 200), false).save(folder + "/Document.png") &&
         fileTypeIcon(64, QColor(40, 160, 90), true).save(folder + "/Template.png") &&
         fileTypeIcon(128, QColor(40, 110, 200), false).save(folder + "/Larime.png");
}

}  // namespace datagen
