#include "content/TextPaint.h"

#include "base/Numbers.h"
#include "content/PathParts.h"
#include "content/text/FontMap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larime::content {

namespace {

}  // namespace

QFont textFont(const TextStyle& style) {
  QFont font(fontFamilyFor(style.fontName));
  font.setPixelSize(std::max(1, int(roundHalfEven(std::clamp(style.fontHeight, 1.0, 4000.0)))));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  font.setStrikeOut(style.strikeOut);
  return font;
}

namespace {

// A line's box relative to its baseline origin: left, top (negative), right, bottom.
struct LineBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
};

LineBox lineBox(const QFontMetricsF& metrics, const QString& line, double sx, double sy) {
  return {0, -metrics.ascent() * sy, metrics.horizontalAdvance(line) * sx, metrics.descent() * sy};
}

struct Layout {
  double q = 0, gap = 0, total = 0, width = 0;
  QVector<LineBox> boxes;
};

Layout layoutOf(const TextStyle& style, bool scaled) {
  Layout l;
  const QFontMetricsF metrics(textFont(style));
  const double sx = scaled ? style.scaleX : 1, sy = scaled ? style.scaleY : 1;
  l.q = style.fontHeight * sy;
  l.gap = l.q * style.lineOffset;
  for (int i = 0; i < style.lines.size(); ++i) {
    const LineBox box = lineBox(metrics, style.lines[i], sx, sy);
    l.boxes << box;
    l.width = std::max(l.width, box.width());
    l.total = i == 0 ? box.bottom - box.top : l.total + l.gap + l.q + box.bottom;
  }
  return l;
}

}  // namespace

QSizeF measureText(const TextStyle& style, bool scaled) {
  if (style.lines.isEmpty()) return {0, 0};
  const Layout l = layoutOf(style, scaled);
  return {l.width, l.total};
}

QSizeF fullTextSize(const TextStyle& style, bool scaled) {
  QSizeF size = measureText(style, scaled);
  if (style.contour && !style.lines.isEmpty()) {
    const double c = (style.fontHeight * (scaled ? style.scaleY : 1)) / 100 * style.contourLength;
    size += QSizeF(c, c);
  }
  return size;
}

void drawText(QImage& buffer, const ShapeRect& rect, const TextStyle& style, const QTransform& place) {
  if (buffer.isNull() || style.lines.isEmpty()) return;
  const QFont font = textFont(style);
  const Layout l = layoutOf(style, true);
  const bool mirrored = rect.right < rect.left, inverted = rect.bottom < rect.top;
  const double half = l.total / 2;
  const double c = style.contour ? l.q / 100 * style.contourLength : 0;
  // The stroke is centred on the glyph outlines, so half of it lies outside them. The lines are
  // laid out in the rectangle less that half on every side: a bitmap of the full size (the text
  // plus one stroke width) then holds the whole stroke, whatever the alignment.
  const double inX = (mirrored ? -c : c) / 2, inY = (inverted ? -c : c) / 2;
  const ShapeRect area{rect.left + inX, rect.top + inY, rect.right - inX, rect.bottom - inY};
  const double cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const double a = style.angle * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);

  // Fill pattern: a gradient spans the rectangle, a texture is tiled by the rectangle's size. The
  // gradient is drawn in buffer pixels, only where the buffer is, however large the rectangle.
  const QRectF area0 = QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized();
  QBrush brush(QColor::fromRgba(style.fill.solid));
  if (style.fill.kind == fkGradient) {
    QImage pattern(buffer.size(), QImage::Format_ARGB32);
    pattern.fill(0);
    drawGradient(pattern, place.mapRect(area0).toRect(), style.fill.gradient);
    brush = QBrush(pattern);
    brush.setTransform(place.inverted());
  } else if (style.fill.kind == fkTexture && !style.fill.texture.isNull()) {
    const QSize tile = textureTileSize(style.fill.texture.size(), area0.width(), area0.height(), style.fill.textureScale);
    brush = QBrush(style.fill.texture.scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }

  QPainter p(&buffer);
  p.setTransform(place);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const int count = int(style.lines.size());
  double y0 = 0;
  for (int n = 0; n < count; ++n) {
    const int i = inverted ? count - 1 - n : n;
    const LineBox& box = l.boxes[i];
    y0 = n == 0 ? -box.top : y0 + l.q;
    const double w = box.width();
    double x = 0;
    switch (style.hAlign) {
      case thaLeft:
        x = mirrored ? area.left + w : area.left;
        break;
      case thaRight:
        x = mirrored ? area.right : area.right - w;
        break;
      default:
        x = mirrored ? cx + w / 2 : cx - w / 2;
        break;
    }
    double y = 0;
    switch (style.vAlign) {
      case tvaTop:
        y = area.top + y0;
        break;
      case tvaBottom:
        y = y0 + area.bottom - l.total;
        break;
      default:
        y = y0 + cy - half;
        break;
    }
    // Insertion point: the centre plus the offset turned by the text's angle.
    const double ox = x - cx, oy = y - cy;
    const QPointF at(cx + ox * ca + oy * sa, cy - ox * sa + oy * ca);
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, style.lines[i]);
    const QTransform shape = QTransform(style.scaleX, style.skewY, style.skewX, style.scaleY, 0, 0) *
                             QTransform::fromScale(mirrored ? -1 : 1, inverted ? -1 : 1) *
                             QTransform(ca, -sa, sa, ca, 0, 0) * QTransform::fromTranslate(at.x(), at.y());
    glyphs = shape.map(glyphs);
    glyphs.setFillRule(Qt::WindingFill);
    if (c > 0) {
      QPainterPathStroker stroker;
      stroker.setWidth(c);
      // Round joins stay within half the width of the outline; mitred ones spike out of sharp
      // corners (Ж, W) past the bitmap.
      stroker.setJoinStyle(Qt::RoundJoin);
      fillInParts(p, stroker.createStroke(glyphs), QColor::fromRgba(style.contourColor));
    }
    fillInParts(p, glyphs, brush);
    y0 += l.gap + box.bottom;
  }
}

}  // namespace larime::content
