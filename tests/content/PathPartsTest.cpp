// Filling a path in pixel-disjoint parts: which subpaths go together, and that the picture is the
// same as filling the whole path at once.
#include "content/PathParts.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

using namespace larime::content;

namespace {

// Each rectangle becomes its own closed subpath under winding fill, so nested or overlapping
// rectangles stay separate subpaths for pixelDisjointParts to group.
QPainterPath squares(const QList<QRectF>& Rects) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const QRectF& r : Rects) path.addRect(r);
  return path;
}

}  // namespace

TEST(PathParts, SubpathsThatMayShareAPixelStayTogether) {
  const struct {
    const char* what;
    QList<QRectF> rects;
    int parts;
  } rows[] = {
      {"one square", {{0, 0, 10, 10}}, 1},
      {"far apart", {{0, 0, 10, 10}, {40, 0, 10, 10}, {0, 40, 10, 10}}, 3},
      {"a hole inside goes with its outline", {{0, 0, 30, 30}, {10, 10, 5, 5}}, 1},
      {"half a pixel apart", {{0, 0, 10.2, 10}, {10.7, 0, 10, 10}}, 1},
      {"a chain joins its ends", {{0, 0, 10, 10}, {9, 0, 10, 10}, {18, 0, 10, 10}, {60, 0, 5, 5}}, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each part must keep the winding rule, and the parts together hold every subpath exactly
    // once; a rectangle ending at 10.2 and one starting at 10.7 both touch pixel column 10, so
    // they share a part.
    const QList<QPainterPath> parts = pixelDisjointParts(squares(row.rects));
    EXPECT_EQ(parts.size(), row.parts);
    int subpaths = 0;
    for (const QPainterPath& p : parts) {
      EXPECT_EQ(p.fillRule(), Qt::WindingFill);
      subpaths += int(p.toSubpathPolygons().size());
    }
    EXPECT_EQ(subpaths, row.rects.size()) << "every subpath once";
  }
}

TEST(PathParts, AnOutlinedLineFilledInPartsIsTheSamePicture) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(90);
  QPainterPath glyphs;
  glyphs.addText(3.3, 100.6, font, QStringLiteral("Съешь ещё, Wax 10%"));
  glyphs.setFillRule(Qt::WindingFill);
  QPainterPathStroker stroker;
  stroker.setWidth(9);
  stroker.setJoinStyle(Qt::RoundJoin);
  // Stroked text gives many overlapping and nested subpaths, which is what the splitting has to
  // handle.
  const QPainterPath outline = stroker.createStroke(glyphs);
  // More than three parts makes sure the comparison below covers real splitting.
  EXPECT_GT(pixelDisjointParts(outline).size(), 3);
  QImage whole(1000, 140, QImage::Format_ARGB32), parts(whole.size(), whole.format());
  whole.fill(0);
  parts.fill(0);
  {
    QPainter p(&whole);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outline, QColor(20, 30, 200, 180));
    p.fillPath(glyphs, QColor(250, 200, 0));
  }
  {
    QPainter p(&parts);
    p.setRenderHint(QPainter::Antialiasing);
    fillInParts(p, outline, QColor(20, 30, 200, 180));
    fillInParts(p, glyphs, QColor(250, 200, 0));
  }
  // With antialiasing and a semi-transparent colour, a pixel covered by two parts would be blended
  // twice, so equality with the one-pass fill shows the parts never share a pixel.
  EXPECT_TRUE(whole == parts);
}
