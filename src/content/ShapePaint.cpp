/*
 * Turns built shapes into pixels. drawShape fills the outline and figures with the brush fillBrush
 * picks for the fill kind, then the contour on top, each joined into one closed path by pathOf.
 * applyShapeMask instead renders the outlines and the contour into coverage masks and rewrites
 * each photo pixel's colour and alpha from them.
 */
#include "content/ShapePaint.h"

#include "base/Numbers.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace larime::content {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }

QPainterPath pathOf(const QVector<QPolygonF>& lines, Qt::FillRule rule) {
  QPainterPath path;
  path.setFillRule(rule);
  for (const QPolygonF& line : lines) {
    if (line.size() < 2) continue;
    path.addPolygon(line);
    path.closeSubpath();
  }
  return path;
}

QBrush fillBrush(const ShapeFill& fill, const ShapeRect& rect, QSize buffer) {
  const double w = std::abs(rect.width()), h = std::abs(rect.height());
  if (fill.kind == fkGradient) {
    // Drawn over the rectangle only where the buffer is: a window of a shape far larger than its
    // page costs the window, not the shape.
    QImage pattern(buffer, QImage::Format_ARGB32);
    pattern.fill(0);
    // The rectangle is rounded to whole pixels and kept at least 1 × 1, so a flat shape still gets
    // a gradient.
    drawGradient(pattern,
                 QRect(rnd(std::min(rect.left, rect.right)), rnd(std::min(rect.top, rect.bottom)), std::max(1, rnd(w)),
                       std::max(1, rnd(h))),
                 fill.gradient);
    // An image brush tiles from the painter's origin, here the buffer's, so this buffer-sized
    // pattern lands pixel for pixel.
    return QBrush(pattern);
  }
  if (fill.kind == fkTexture && !fill.texture.isNull()) {
    const QSize tile = textureTileSize(fill.texture.size(), w, h, fill.textureScale);
    QBrush brush(fill.texture.scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The tiles start at the rectangle's corner, not the buffer's: a window of a shape far larger
    // than its page then shows the seams where the whole shape has them.
    brush.setTransform(QTransform::fromTranslate(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)));
    return brush;
  }
  return QBrush(QColor::fromRgba(fill.solid));
}

// Coverage (0 … 255) of a path on a picture of the given size.
QImage coverage(QSize size, const QPainterPath& path) {
  // After antialiased filling, each Alpha8 value is the pixel's covered share.
  QImage mask(size, QImage::Format_Alpha8);
  mask.fill(0);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(path, Qt::black);
  return mask;
}

}  // namespace

QVector<QPolygonF> BuiltShape::outlines() const {
  QVector<QPolygonF> lines{drawed};
  lines += figures;
  return lines;
}

QSize textureTileSize(QSize textureSize, double w, double h, double scale) {
  if (textureSize.isEmpty() || !(w > 0) || !(h > 0)) return {1, 1};
  // A non-finite scale counts as 0, which the clamp below turns into a 1 × 1 tile.
  scale = std::clamp(std::isfinite(scale) ? scale : 0.0, 0.0, 400.0);
  const double k = double(textureSize.height()) / textureSize.width();
  int tw, th;
  // Example: a 200 × 100 texture (k = 0.5) on a 300 × 100 shape at 30 % gives th = 30 and tw = 60,
  // well under maxSide 1200.
  if (w >= h) {
    th = rnd(h * scale / 100);
    tw = rnd(th / k);
  } else {
    tw = rnd(w * scale / 100);
    th = rnd(tw * k);
  }
  const int maxSide = int(std::min(4 * std::max(w, h), 32000.0));
  return {std::clamp(tw, 1, std::max(1, maxSide)), std::clamp(th, 1, std::max(1, maxSide))};
}

void drawShape(QImage& buffer, const BuiltShape& shape, const ShapeRect& rect, const ShapeFill& fill,
               quint32 contourColor) {
  if (buffer.isNull() || (shape.drawed.size() < 3 && shape.figures.isEmpty())) return;
  QPainter p(&buffer);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Even-odd lets a figure inside the outline cut a hole; the contour is filled afterwards so it
  // lies on top.
  p.fillPath(pathOf(shape.outlines(), Qt::OddEvenFill), fillBrush(fill, rect, buffer.size()));
  if (!shape.contour.isEmpty()) p.fillPath(pathOf(shape.contour, Qt::OddEvenFill), QColor::fromRgba(contourColor));
}

void applyShapeMask(QImage& photo, const BuiltShape& shape, bool withContour, quint32 contourColor) {
  if (photo.isNull()) return;
  // Rows are then read as non-premultiplied ARGB, so alpha can change without touching the colour.
  if (photo.format() != QImage::Format_ARGB32) photo = photo.convertToFormat(QImage::Format_ARGB32);
  // This mask uses the winding rule, not drawShape's even-odd.
  const QImage outer = coverage(photo.size(), pathOf(shape.outlines(), Qt::WindingFill));
  const bool banded = withContour && !shape.contour.isEmpty();
  const QImage band = banded ? coverage(photo.size(), pathOf(shape.contour, Qt::OddEvenFill)) : QImage();
  const int cr = qRed(contourColor), cg = qGreen(contourColor), cb = qBlue(contourColor);
  for (int y = 0; y < photo.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    const uchar* o = outer.constScanLine(y);
    const uchar* b = banded ? band.constScanLine(y) : nullptr;
    for (int x = 0; x < photo.width(); ++x) {
      const int fc = o[x];
      const QRgb px = row[x];
      if (fc == 0) {
        row[x] = 0;
        continue;
      }
      // The photo's own alpha can only be lowered, to the outline's coverage.
      const int pa = std::min(qAlpha(px), fc);
      if (!banded) {
        row[x] = (px & 0x00FFFFFFu) | (QRgb(pa) << 24);
        continue;
      }
      // wc: the share of this pixel's covered area that belongs to the band.
      const int wc = std::min(255, int(b[x]) * 255 / fc);
      // Example: fc = 200 with band coverage 100 gives wc = 127, about half contour colour. Fully
      // inside the band, wc is 255, and the pixel takes the contour colour's RGB with the outline
      // coverage as its alpha. The contour colour's alpha is not used.
      auto mix = [wc](int photoChannel, int contourChannel) {
        return (photoChannel * (255 - wc) + contourChannel * wc + 127) / 255;
      };
      const int a = (pa * (255 - wc) + fc * wc + 127) / 255;
      row[x] = qRgba(mix(qRed(px), cr), mix(qGreen(px), cg), mix(qBlue(px), cb), a);
    }
  }
}

}  // namespace larime::content
