// The cursor set "Cursor/Standart": black arrows with a white rim (readable on any photo), each
// file holding a 32 and a 64 pixel picture with the hot spot on the centre of the arrows.
#include "Generators.h"
#include "Output.h"

#include "base/CursorFile.h"
#include "base/LookFiles.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <cstdio>

namespace datagen {

using larime::look::TransformCursor;

namespace {

// Shapes are drawn around (0, 0), the hot spot, on a 32-unit design grid.

// A double-headed arrow along the vertical axis.
QPainterPath doubleArrow() {
  QPainterPath p;
  const qreal tip = 11, base = 5.5, head = 5, shaft = 1.5;
  p.moveTo(0, -tip);
  p.lineTo(head, -base);
  p.lineTo(shaft, -base);
  p.lineTo(shaft, base);
  p.lineTo(head, base);
  p.lineTo(0, tip);
  p.lineTo(-head, base);
  p.lineTo(-shaft, base);
  p.lineTo(-shaft, -base);
  p.lineTo(-head, -base);
  p.closeSubpath();
  return p;
}

QPainterPath moveArrows() {
  QPainterPath arm;
  const qreal tip = 11, base = 7, head = 4, shaft = 1.5;
  arm.moveTo(0, -tip);
  arm.lineTo(head, -base);
  arm.lineTo(shaft, -base);
  arm.lineTo(shaft, 0);
  arm.lineTo(-shaft, 0);
  arm.lineTo(-shaft, -base);
  arm.lineTo(-head, -base);
  arm.closeSubpath();
  QPainterPath all;
  for (int k = 0; k < 4; ++k) all = all.united(QTransform().rotate(90 * k).map(arm));
  return all.simplified();
}

QPainterPath rotateArrows() {
  const qreal radius = 8;
  const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  arc.arcMoveTo(circle, 150);
  arc.arcTo(circle, 150, 240);
  QPainterPathStroker stroker;
  stroker.setWidth(3);
  stroker.setCapStyle(Qt::FlatCap);
  QPainterPath shape = stroker.createStroke(arc);
  // Arrow head at the end of the arc (30 degrees), pointing along it (counter-clockwise).
  const qreal a = qDegreesToRadians(30.0);
  const QPointF end(radius * std::cos(a), -radius * std::sin(a));
  const QPointF across(std::cos(a), -std::sin(a));
  const QPointF along(-std::sin(a), -std::cos(a));
  QPainterPath head;
  head.moveTo(end + across * 5);
  head.lineTo(end - across * 5);
  head.lineTo(end + along * 6.5);
  head.closeSubpath();
  shape = shape.united(head);
  // A small cross marks the centre of rotation, where the hot spot is.
  QPainterPath cross;
  cross.addRect(-3, -0.75, 6, 1.5);
  cross.addRect(-0.75, -3, 1.5, 6);
  return shape.united(cross.simplified()).simplified();
}

QPainterPath groupMoveArrows() {
  QPainterPath shape = moveArrows();
  // Two stacked sheets below right of the arrows say "the whole group".
  QPainterPath sheets;
  sheets.addRect(6, 8, 6, 5);
  sheets.addRect(8.5, 10.5, 6, 5);
  return shape.united(sheets).simplified();
}

QPainterPath cursorShape(TransformCursor cursor) {
  switch (cursor) {
    case TransformCursor::Move: return moveArrows();
    case TransformCursor::Rotate: return rotateArrows();
    case TransformCursor::CornerNWSE: return QTransform().rotate(-45).map(doubleArrow());
    case TransformCursor::CornerNESW: return QTransform().rotate(45).map(doubleArrow());
    case TransformCursor::SideNS: return doubleArrow();
    case TransformCursor::SideEW: return QTransform().rotate(90).map(doubleArrow());
    case TransformCursor::GroupMove: return groupMoveArrows();
  }
  return {};
}

larime::CursorImage drawCursor(TransformCursor cursor, int size) {
  const qreal scale = qreal(size) / larime::look::kCursorSize;
  const QPoint hotspot(size / 2, size / 2);
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The hot spot pixel's centre is the design origin.
  p.translate(hotspot.x() + 0.5, hotspot.y() + 0.5);
  p.scale(scale, scale);
  const QPainterPath shape = cursorShape(cursor);
  p.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0));
  p.drawPath(shape);
  p.end();
  return {image, hotspot};
}

}  // namespace

bool generateCursors(const QString& stage) {
  const QString folder = stage + "/Data/" + QString::fromLatin1(larime::look::kDefaultCursorSet) + '/';
  for (int i = 0; i < larime::look::kTransformCursorCount; ++i) {
    const auto cursor = TransformCursor(i);
    QString error;
    const QByteArray bytes = larime::encodeCursor(
        {drawCursor(cursor, larime::look::kCursorSize), drawCursor(cursor, larime::look::kCursorSizeLarge)}, &error);
    if (bytes.isEmpty()) {
      std::fprintf(stderr, "datagen: cursor %d: %s\n", i, qUtf8Printable(error));
      return false;
    }
    const QString path = folder + larime::look::transformCursorFile(cursor);
    if (!QDir().mkpath(folder) || !writeIfChanged(path, bytes)) return false;
  }
  return true;
}

}  // namespace datagen
