/*
 * Builds the pieces that command icons are drawn from. The path helpers return QPainterPaths, and
 * solid() fills any of them with a vertical gradient that runs from a lighter tint at the top down
 * to the plain hue, with an optional rounded rim. The scene helpers paint straight onto the
 * painter and leave its pen and brush changed, so a caller sets its own before drawing anything
 * else. photo() wraps scenery() in save/restore so that its clip does not leak to later drawing.
 */
#include "IconKit.h"

#include <QLinearGradient>
#include <QPainterPathStroker>

#include <cmath>
#include <cstring>

namespace datagen::icons {

// darker(165) divides the colour's value by 1.65, giving the rim used by the short solid()
// overload.
QColor rimOf(const QColor& color) { return color.darker(165); }

// The gradient spans the path's bounding box, so each shape is shaded over its own height. A rim
// of zero or less draws no outline.
void solid(QPainter& p, const QPainterPath& path, const QColor& color, const QColor& rimColor, qreal rim) {
  const QRectF box = path.boundingRect();
  QLinearGradient shade(box.topLeft(), box.bottomLeft());
  shade.setColorAt(0, color.lighter(118));
  shade.setColorAt(1, color);
  p.setBrush(shade);
  if (rim > 0) p.setPen(QPen(rimColor, rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  else p.setPen(Qt::NoPen);
  p.drawPath(path);
}

void solid(QPainter& p, const QPainterPath& path, const QColor& color, qreal rim) {
  solid(p, path, color, rimOf(color), rim);
}

// A radius of zero or less gives sharp corners; otherwise both corner radii are equal.
QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal radius) {
  QPainterPath path;
  if (radius > 0) path.addRoundedRect(x, y, w, h, radius, radius);
  else path.addRect(x, y, w, h);
  return path;
}

QPainterPath circle(qreal cx, qreal cy, qreal r) {
  QPainterPath path;
  path.addEllipse(QPointF(cx, cy), r, r);
  return path;
}

// The fold is at most 5 units and at most a third of the width: a width of 12 gives 4, and a width
// of 18 gives 5. Without a fold f is 0, the corner points coincide and the sheet is a plain
// rectangle.
void paper(QPainter& p, const QRectF& r, bool fold) {
  const qreal f = fold ? std::min(5.0, r.width() / 3) : 0;
  QPainterPath sheet;
  sheet.moveTo(r.left(), r.top());
  sheet.lineTo(r.right() - f, r.top());
  sheet.lineTo(r.right(), r.top() + f);
  sheet.lineTo(r.right(), r.bottom());
  sheet.lineTo(r.left(), r.bottom());
  sheet.closeSubpath();
  QLinearGradient shade(r.topLeft(), r.bottomRight());
  shade.setColorAt(0, QColor(255, 255, 255));
  shade.setColorAt(1, QColor(226, 232, 240));
  p.setBrush(shade);
  p.setPen(QPen(ink::kPaperRim, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.drawPath(sheet);
  // The ear keeps the sheet's pen and changes only the fill, so it shares the sheet's outline.
  if (fold) {
    QPainterPath ear;
    ear.moveTo(r.right() - f, r.top());
    ear.lineTo(r.right() - f, r.top() + f);
    ear.lineTo(r.right(), r.top() + f);
    p.setBrush(QColor(205, 213, 222));
    p.drawPath(ear);
  }
}

// Lines are gap units apart starting at top, and only the last one is shortened to 60 % of the
// width. A count of zero draws nothing.
void textLines(QPainter& p, qreal left, qreal top, qreal width, int count, qreal gap) {
  p.setPen(QPen(QColor(150, 160, 172), 1, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < count; ++i) {
    const qreal w = (i == count - 1) ? width * 0.6 : width;
    p.drawLine(QPointF(left, top + i * gap), QPointF(left + w, top + i * gap));
  }
}

void scenery(QPainter& p, const QRectF& r) {
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, ink::kSky.lighter(110));
  sky.setColorAt(1, QColor(210, 235, 252));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRect(r);
  p.setBrush(ink::kYellow);
  // The sun sits 72 % across and 30 % down, with a radius of 12 % of the width.
  p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.width() * 0.12, r.width() * 0.12);
  QPainterPath hills;
  hills.moveTo(r.left(), r.bottom());
  hills.lineTo(r.left(), r.top() + r.height() * 0.7);
  hills.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.35, r.left() + r.width() * 0.55,
               r.top() + r.height() * 0.72);
  hills.quadTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.5, r.right(), r.top() + r.height() * 0.68);
  hills.lineTo(r.right(), r.bottom());
  hills.closeSubpath();
  QLinearGradient green(r.topLeft(), r.bottomLeft());
  green.setColorAt(0.4, ink::kHill.lighter(120));
  green.setColorAt(1, ink::kHill.darker(115));
  p.setBrush(green);
  p.drawPath(hills);
}

// A mount insets the picture by 1.5 units, which leaves a white border. Without one, the 0.5 inset
// only clears the 1-unit rim.
void photo(QPainter& p, const QRectF& r, bool mount) {
  p.setPen(QPen(ink::kPaperRim, 1));
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(r);
  const QRectF inner = mount ? r.adjusted(1.5, 1.5, -1.5, -1.5) : r.adjusted(0.5, 0.5, -0.5, -0.5);
  p.save();
  p.setClipRect(inner);
  scenery(p, inner);
  p.restore();
}

// u is the unit direction and n its left normal. For tail (4,12), tip (20,12), shaft 2, head width
// 8 and head length 6, the neck is (14,12) and the outline runs (4,13), (14,13), (14,16), (20,12),
// (14,8), (14,11), (4,11).
QPainterPath arrow(QPointF tail, QPointF tip, qreal shaft, qreal headWidth, qreal headLength) {
  const QPointF d = tip - tail;
  const qreal length = std::hypot(d.x(), d.y());
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  const QPointF neck = tip - u * headLength;
  QPainterPath path;
  path.moveTo(tail + n * shaft / 2);
  path.lineTo(neck + n * shaft / 2);
  path.lineTo(neck + n * headWidth / 2);
  path.lineTo(tip);
  path.lineTo(neck - n * headWidth / 2);
  path.lineTo(neck - n * shaft / 2);
  path.lineTo(tail - n * shaft / 2);
  path.closeSubpath();
  return path;
}

// The arc is stroked to the shaft width, and a triangular head is placed where the stroke stops,
// ending at startAngle + sweep.
QPainterPath arcArrow(QPointF centre, qreal radius, qreal startAngle, qreal sweep, qreal shaft, qreal headWidth,
                      qreal headLength) {
  // Leave room for the head: the arc stops where the head's neck begins.
  const qreal headSweep = qRadiansToDegrees(headLength / radius) * (sweep > 0 ? 1 : -1);
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  arc.arcMoveTo(box, startAngle);
  arc.arcTo(box, startAngle, sweep - headSweep);
  QPainterPathStroker stroker;
  stroker.setWidth(shaft);
  stroker.setCapStyle(Qt::FlatCap);
  QPainterPath body = stroker.createStroke(arc);

  // The y term is subtracted because Qt's angles run counter-clockwise while screen y grows
  // downwards.
  const auto onCircle = [&](qreal degrees, qreal r) {
    const qreal a = qDegreesToRadians(degrees);
    return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
  };
  const qreal neckAngle = startAngle + sweep - headSweep;
  const qreal tipAngle = startAngle + sweep;
  QPainterPath head;
  head.moveTo(onCircle(neckAngle, radius + headWidth / 2));
  head.lineTo(onCircle(tipAngle, radius));
  head.lineTo(onCircle(neckAngle, radius - headWidth / 2));
  head.closeSubpath();
  // Uniting and simplifying gives a single outline, so solid() draws one rim without a seam
  // between shaft and head.
  return body.united(head).simplified();
}

// Plus is green, and Minus and Cross are red. The white ring is drawn 0.5 outside the disc, and
// the marks reach 55 % of the radius.
void badge(QPainter& p, Badge kind, QPointF centre, qreal radius) {
  const QColor color = kind == Badge::Plus ? ink::kGreen : ink::kRed;
  p.setPen(QPen(QColor(255, 255, 255), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius + 0.5, radius + 0.5);
  solid(p, circle(centre.x(), centre.y(), radius), color);
  p.setPen(QPen(QColor(255, 255, 255), 2, Qt::SolidLine, Qt::FlatCap));
  const qreal a = radius * 0.55;
  switch (kind) {
    case Badge::Plus:
      p.drawLine(QPointF(centre.x() - a, centre.y()), QPointF(centre.x() + a, centre.y()));
      p.drawLine(QPointF(centre.x(), centre.y() - a), QPointF(centre.x(), centre.y() + a));
      break;
    case Badge::Minus: p.drawLine(QPointF(centre.x() - a, centre.y()), QPointF(centre.x() + a, centre.y())); break;
    case Badge::Cross: {
      // The diagonal arms are shortened to 0.85 of a, so the cross looks no bigger than the plus.
      const qreal b = a * 0.85;
      p.drawLine(centre + QPointF(-b, -b), centre + QPointF(b, b));
      p.drawLine(centre + QPointF(-b, b), centre + QPointF(b, -b));
      break;
    }
  }
}

// The geometry is fixed on the 24-unit grid, with the lens centred at (10,10) and a radius of 7.
// Both out-pointers are written, so they must not be null.
void magnifier(QPainter& p, QPointF* lensCentre, qreal* lensRadius) {
  const QPointF c(10, 10);
  const qreal r = 7;
  // Handle first, so the rim of the lens covers its end.
  QPainterPath handle;
  handle.moveTo(14.2, 16.8);
  handle.lineTo(16.8, 14.2);
  handle.lineTo(21.8, 19.2);
  handle.quadTo(22.2, 21.8, 19.2, 21.8);
  handle.closeSubpath();
  solid(p, handle, ink::kSteel);
  QRadialGradient glass(c - QPointF(2, 2), r * 1.3);
  glass.setColorAt(0, QColor(255, 255, 255, 240));
  glass.setColorAt(1, QColor(190, 220, 245, 230));
  p.setBrush(glass);
  p.setPen(QPen(ink::kSteel, 2));
  p.drawEllipse(c, r, r);
  *lensCentre = c;
  *lensRadius = r;
}

// Each tooth takes four points: the first two on the outer radius and the next two on the inner
// one. Eight teeth give 32 points 11.25° apart. A hole of 45 % of the inner radius is then cut out
// of the middle.
QPainterPath gear(QPointF centre, qreal outer, qreal inner, int teeth) {
  QPainterPath path;
  const int steps = teeth * 4;
  for (int i = 0; i < steps; ++i) {
    const qreal a = 2 * M_PI * i / steps;
    const qreal r = (i % 4 < 2) ? outer : inner;
    const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    if (i == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(centre, inner * 0.45, inner * 0.45);
  return path.subtracted(hole);
}

// Each character advances 4 cells, which is 3 cells of glyph plus a gap. A character missing from
// kGlyphs draws nothing but still takes its space.
void blockText(QPainter& p, const char* text, QPointF topLeft, qreal cell, const QColor& color) {
  struct Glyph {
    char letter;
    const char* rows[5];
  };
  static const Glyph kGlyphs[] = {
      {'P', {"##.", "#.#", "##.", "#..", "#.."}},
      {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
      {'F', {"###", "#..", "##.", "#..", "#.."}},
  };
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  qreal x = topLeft.x();
  for (const char* c = text; *c; ++c) {
    for (const Glyph& g : kGlyphs) {
      if (g.letter != *c) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g.rows[row][col] == '#') p.drawRect(QRectF(x + col * cell, topLeft.y() + row * cell, cell, cell));
    }
    x += 4 * cell;
  }
}

}  // namespace datagen::icons
