/*
 * Renders one caption string into its own ARGB bitmap. draw() turns the text into a glyph path,
 * skews and turns it, sizes Bitmap to the path plus the outline and shadow margins, then paints
 * the shadow, the outline and the fill. The h and w it leaves behind drive offerh(). The fill
 * texture changes only through SetTextureName, and AssignProperties also goes through it.
 */
#include "content/text/StrLayer.h"

#include "base/Numbers.h"
#include "content/text/FontMap.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larime::content {

namespace {

QImage blackPixel() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(0xFF000000u);
  return image;
}

// Outline region of the given width, centred on the path; mitred joins keep glyph corners sharp.
QPainterPath stroked(const QPainterPath& path, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setJoinStyle(Qt::MiterJoin);
  return stroker.createStroke(path);
}

}  // namespace

TStrLayer::TStrLayer() : texture(blackPixel()) {}

void TStrLayer::draw() {
  FontHeight = std::clamp(FontHeight, 1, kMaxFontHeight);
  QFont font(fontFamilyFor(FontName));
  font.setPixelSize(FontHeight);
  font.setBold(style & 1);
  font.setItalic(style & 2);
  font.setUnderline(style & 4);
  font.setStrikeOut(style & 8);

  // The string's outlines at the insertion point (0, FontHeight), skewed and turned about it.
  QPainterPath glyphs;
  glyphs.addText(0, 0, font, Text);
  const double a = Angle * std::numbers::pi / 180;
  // Skew comes first, then the turn; since y points down, a positive Angle turns counter-clockwise
  // on screen.
  const QTransform shape = QTransform(1, skewY, skewX, 1, 0, 0) * QTransform(std::cos(a), -std::sin(a), std::sin(a),
                                                                             std::cos(a), 0, 0);
  glyphs = shape.map(glyphs);
  glyphs.setFillRule(Qt::WindingFill);
  const QRectF box = glyphs.boundingRect().translated(0, FontHeight);
  double W = box.width(), H = box.height();
  double ox = -box.left(), oy = FontHeight - box.top();

  // FontHeight 100 with cnThick 5 gives o = 5; at FontHeight 16 the 0.8 is raised to 1.
  const double o = std::max(1.0, FontHeight * double(cnThick) / 100);
  const double sa = shug * std::numbers::pi / 180;
  const double dx = std::cos(sa) * shLength * FontHeight / 100, dy = std::sin(sa) * shLength * FontHeight / 100;
  if (Iscontur) {
    // The stroke reaches o/2 beyond the glyphs, so they shift by o/2 and the bitmap grows by o.
    ox += o / 2;
    oy += o / 2;
    W += o + 0.5;
    H += o + 0.5;
  } else {
    W += 0.5;
    H += 0.5;
  }
  if (isshadow) {
    // A shadow to the left or above also moves the glyphs by its length, so it starts at 0. For
    // example, shug 45, shLength 4 and FontHeight 100 give dx = dy ≈ 2.83.
    if (dx > 0) W += dx;
    else if (dx < 0) {
      ox -= dx;
      W = double(roundHalfEven(W - dx));
    }
    if (dy > 0) H += dy;
    else if (dy < 0) {
      oy -= dy;
      H = double(roundHalfEven(H - dy));
    }
  }
  h = qint32(roundHalfEven(H));
  w = qint32(roundHalfEven(W));
  Bitmap = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32);
  Bitmap.fill(0);

  QPainter p(&Bitmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPainterPath at = glyphs.translated(ox, oy);
  if (isshadow) {
    const QPainterPath shadow = glyphs.translated(ox + dx, oy + dy);
    // Painted first so the text covers it; with an outline, the shadow is as wide as the outlined
    // text.
    p.fillPath(shadow, Qt::black);
    if (Iscontur) p.fillPath(stroked(shadow, o), Qt::black);
  }
  const QColor edge = QColor::fromRgba(CnColor);
  switch (BackGround) {
    case bgColor:
      if (Iscontur) p.fillPath(stroked(at, o), edge);
      p.fillPath(at, QColor::fromRgba(BackColor));
      break;
    case bgGradient:
    case bgTexture: {
      QBrush brush;
      if (BackGround == bgTexture) {
        brush = QBrush(texture);
      } else {
        // 90 degrees runs top to bottom; index 2 is the diagonal one.
        const QPointF end = GradIndex == 2 ? QPointF(Bitmap.width(), Bitmap.height()) : QPointF(0, Bitmap.height());
        QLinearGradient gradient(QPointF(0, 0), end);
        // Stops are spread evenly, so three colours sit at 0, 0.5 and 1; without gradient colours,
        // BackColor alone gives a flat fill.
        const QVector<quint32> colors = Gradcolors.isEmpty() ? QVector<quint32>{BackColor} : Gradcolors;
        for (int i = 0; i < colors.size(); ++i)
          gradient.setColorAt(colors.size() == 1 ? 0 : double(i) / (colors.size() - 1), QColor::fromRgba(colors[i]));
        brush = QBrush(gradient);
      }
      p.fillPath(at, brush);
      // Here the outline lies over the fill's edge, and its width is not raised to 1 as o is.
      if (Iscontur) p.fillPath(stroked(at, FontHeight * double(cnThick) / 100), edge);
      break;
    }
  }
}

void TStrLayer::offerh(double Offered) {
  if (h <= 0) return;  // not drawn yet: nothing to scale from
  // FontHeight 16 drawn with h = 20 and Offered 40 gives 32. Because h includes the outline and
  // shadow margins, the fit is proportional, not exact.
  const double offered = std::abs(double(roundHalfEven(Offered)));
  FontHeight = qint32(std::clamp<double>(double(roundHalfEven(FontHeight * offered / h)), 1, kMaxFontHeight));
}

void TStrLayer::SetTextureName(const QString& Value) {
  if (Value.compare(FTextureName, Qt::CaseInsensitive) == 0) return;
  FTextureName = Value;
  QImage loaded(Value);
  texture = loaded.isNull() ? blackPixel() : loaded.convertToFormat(QImage::Format_ARGB32);
}

void TStrLayer::AssignProperties(const TStrLayer& Other) {
  if (&Other == this) return;
  // These are saved and restored around the assignment, so SetTextureName compares with this
  // layer's own name and reloads only for a different one; h and w still come from Other.
  const QString name = FTextureName;
  const QImage keptTexture = texture;
  const QImage keptBitmap = Bitmap;
  *this = Other;
  // The texture goes through its writer, as a named picture; the bitmap stays until the next draw.
  FTextureName = name;
  texture = keptTexture;
  Bitmap = keptBitmap;
  SetTextureName(Other.FTextureName);
}

}  // namespace larime::content
