/*
 * Checks shape outlines, their fitting into a target rectangle, contour bands, texture tile sizes,
 * the photo mask, and text measuring and mirrored drawing. A signed shoelace area tells the
 * turning direction of an outline. An odd-even path built from contour polygons tells whether a
 * point lies in a band. Targets whose first x exceeds their second are drawn mirrored, for
 * outlines and text alike.
 */
#include "content/ShapeGeometry.h"
#include "content/ShapePaint.h"
#include "content/TextPaint.h"

#include <gtest/gtest.h>

#include <QPainterPath>

using namespace larime::content;

namespace {

// Signed area on a y-down screen: positive for the builders' turning direction.
double area(const QPolygonF& p) {
  // Shoelace sum over consecutive points, wrapping the last back to the first; mirroring without
  // reordering flips the sign.
  double a = 0;
  for (int i = 0; i < p.size(); ++i) {
    const QPointF& u = p[i];
    const QPointF& v = p[(i + 1) % p.size()];
    a += u.x() * v.y() - v.x() * u.y();
  }
  return a / 2;
}

bool inside(const QVector<QPolygonF>& lines, QPointF point) {
  // Odd-even fill counts the area between a band's outer and inner polygon as inside, and the area
  // enclosed by both as outside.
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (const QPolygonF& l : lines) {
    path.addPolygon(l);
    path.closeSubpath();
  }
  return path.contains(point);
}

}  // namespace

TEST(ShapeGeometry, RectangleOutlines) {
  // Without rounding the outline is just the four corners, starting at (0,0) and going down the
  // left side; the radius is ignored.
  EXPECT_EQ(rectangleOutline(99, 49, false, 10), QPolygonF({{0, 0}, {0, 49}, {99, 49}, {99, 0}}));
  const QPolygonF rounded = rectangleOutline(100, 100, true, 10);  // r = 10
  // Each of the four corner arcs has 24 points, and each of the 4 straight sides adds its 2
  // endpoints.
  EXPECT_EQ(rounded.size(), 4 * 2 + 4 * 24);
  EXPECT_EQ(rounded.first(), QPointF(0, 10));
  // A radius reaching half of a side leaves out that side's straight edges, keeping the arcs.
  const QPolygonF round = rectangleOutline(100, 40, true, 50);  // r = 35 > 40 / 2
  // r = 35 exceeds half the 40 height, so only the two long sides keep their endpoints: 2·2 + 4·24
  // points.
  EXPECT_EQ(round.size(), 2 * 2 + 4 * 24);
  for (const QPointF& p : round) {
    EXPECT_GE(p.x(), -35.01);
    EXPECT_LE(p.x(), 135.01);
  }
  EXPECT_EQ(ovalOutline(100, 100).size(), 100);
}

TEST(ShapeGeometry, FittingMirrorsReversedRectanglesAndKeepsTheTurn) {
  const QPolygonF outline = rectangleOutline(99, 49, false, 0);
  const QPolygonF normal = fitOutline(outline, {0, 0, 200, 100}, 0);
  // The 99×49 outline is scaled to fill the 200×100 target exactly.
  EXPECT_EQ(normal.boundingRect(), QRectF(0, 0, 200, 100));
  const QPolygonF mirrored = fitOutline(outline, {200, 0, 0, 100}, 0);
  EXPECT_EQ(mirrored.boundingRect(), QRectF(0, 0, 200, 100));
  // A positive product means the mirror reversed the point order to keep the turning direction,
  // while point 0 stays first.
  EXPECT_GT(area(normal) * area(mirrored), 0) << "the turning direction survives the mirror";
  EXPECT_EQ(mirrored.first(), QPointF(200, 0)) << "point 0 stays first";
  // Turning by 90 swaps the extents about the target's centre: 100 wide, still centred on x = 100.
  const QPolygonF turned = fitOutline(outline, {0, 0, 200, 100}, 90);
  EXPECT_NEAR(turned.boundingRect().width(), 100, 1e-3);
  EXPECT_NEAR(turned.boundingRect().center().x(), 100, 1e-3);
}

TEST(ShapeGeometry, ContourBandsAndSizeUnit) {
  // The two targets have the same area but different units, so the unit depends on more than the
  // area.
  EXPECT_DOUBLE_EQ(shapeSizeUnit({0, 0, 200, 100}), 4);
  EXPECT_DOUBLE_EQ(shapeSizeUnit({0, 0, 100, 200}), 5);
  const QPolygonF drawed = fitOutline(rectangleOutline(99, 99, false, 0), {0, 0, 100, 100}, 0);
  const QVector<QPolygonF> solid = contourLines(drawed, ckSolid, 9, false);
  // A 9-wide solid band along the left edge covers x = 4 but not x = 20.
  EXPECT_TRUE(inside(solid, {4, 50})) << "the band lies inside the outline";
  EXPECT_FALSE(inside(solid, {20, 50}));
  const QVector<QPolygonF> twice = contourLines(drawed, ckDouble, 9, false);
  // Points at 1.5 and 7.5 fall in the two filled thirds of the 9-wide double band.
  EXPECT_TRUE(inside(twice, {1.5, 50}));
  EXPECT_FALSE(inside(twice, {4.5, 50})) << "a gap between one and two thirds";
  EXPECT_TRUE(inside(twice, {7.5, 50}));
  EXPECT_FALSE(inside(twice, {20, 50}));
  const QVector<QPolygonF> dashed = contourLines(drawed, ckDashed, 9, false);
  EXPECT_GT(dashed.size(), 4);
  // Growing by 0 returns the outline unchanged.
  EXPECT_EQ(growLine(drawed, true, 0, false, 0.99), drawed);
}

TEST(ShapeGeometry, TextureTilesFollowTheShorterSideAndStayBounded) {
  EXPECT_EQ(textureTileSize(QSize(200, 100), 300, 100, 30), QSize(60, 30));
  EXPECT_EQ(textureTileSize(QSize(200, 100), 100, 300, 30), QSize(30, 15));
  // Degenerate input still gives a 1×1 tile, and a huge scale stays bounded, at most 1200 wide for
  // a 200-wide target.
  EXPECT_EQ(textureTileSize(QSize(200, 100), 100, 300, 0), QSize(1, 1)) << "scale 0 never divides by zero";
  EXPECT_EQ(textureTileSize(QSize(0, 100), 100, 300, 30), QSize(1, 1));
  const QSize huge = textureTileSize(QSize(200, 100), 300, 100, 1e9);
  EXPECT_LE(huge.width(), 1200);
}

TEST(ShapePaint, PhotoMaskCutsOutsideAndBandsTheEdge) {
  QImage photo(100, 100, QImage::Format_ARGB32);
  photo.fill(qRgb(0, 0, 255));
  BuiltShape shape;
  shape.drawed = fitOutline(ovalOutline(99, 99), {0, 0, 100, 100}, 0);
  shape.contour = contourLines(shape.drawed, ckSolid, 10, false);
  // Outside the fitted oval alpha is cleared, inside the photo stays, and the band within 10 of
  // the edge takes the border colour; (50, 95) lies in that band.
  applyShapeMask(photo, shape, true, 0xFFFF0000u);
  EXPECT_EQ(qAlpha(photo.pixel(1, 1)), 0) << "outside the oval";
  EXPECT_EQ(photo.pixel(50, 50), qRgb(0, 0, 255)) << "the photo inside";
  EXPECT_EQ(photo.pixel(50, 95), qRgb(255, 0, 0)) << "the border band";
}

TEST(TextPaint, MeasuresLinesAndTheOutline) {
  TextStyle style;
  style.lines = {QStringLiteral(" ")};
  const QSizeF blank = measureText(style, true);
  EXPECT_GT(blank.height(), 0) << "a blank text still has a line's height";
  style.lines = {QStringLiteral("Ab")};
  const QSizeF one = measureText(style, true);
  const QSizeF full = fullTextSize(style, true);
  // The outline adds 5 % of the height: 30·0.05 = 1.5 to each side length.
  EXPECT_DOUBLE_EQ(full.width() - one.width(), 1.5) << "height 30, outline 5 %";
  EXPECT_DOUBLE_EQ(full.height() - one.height(), 1.5);
  style.lines = {QStringLiteral("Ab"), QStringLiteral("Ab")};
  const QSizeF two = measureText(style, true);
  // A second line adds more than 15 but less than a whole measured line.
  EXPECT_GT(two.height(), one.height() + 15);
  EXPECT_LT(two.height(), 2 * one.height()) << "the default line offset brings lines closer";
  style.scaleX = 2;
  // scaleX widens only the scaled measure; with false the width is as before.
  EXPECT_DOUBLE_EQ(measureText(style, true).width(), 2 * two.width());
  EXPECT_DOUBLE_EQ(measureText(style, false).width(), two.width());
}

TEST(TextPaint, DrawsMirroredIntoAReversedRectangle) {
  TextStyle style;
  style.lines = {QStringLiteral("L")};
  style.fill.kind = fkSolid;
  style.fill.solid = 0xFF000000u;
  style.contour = false;
  style.fontHeight = 60;
  QImage normal(100, 80, QImage::Format_ARGB32), mirrored(100, 80, QImage::Format_ARGB32);
  normal.fill(0);
  mirrored.fill(0);
  drawText(normal, {0, 0, 100, 80}, style);
  // The same style in a reversed target must give the horizontal mirror of the normal drawing.
  drawText(mirrored, {100, 0, 0, 80}, style);
  const QImage expected = normal.mirrored(true, false);
  // The same glyph, up to anti-aliasing of its mirrored edges.
  int inked = 0, differing = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) {
      // Counts strongly inked pixels and pixels whose alpha differs by more than 64; fewer than 5
      // % of the inked count may differ.
      inked += qAlpha(expected.pixel(x, y)) > 128;
      differing += std::abs(qAlpha(expected.pixel(x, y)) - qAlpha(mirrored.pixel(x, y))) > 64;
    }
  EXPECT_GT(inked, 100);
  EXPECT_LT(differing, inked / 20);

  // Left-aligned in a reversed rectangle, the line's far edge sits on the rectangle's left.
  style.hAlign = thaLeft;
  QImage wide(300, 80, QImage::Format_ARGB32);
  wide.fill(0);
  drawText(wide, {200, 0, 100, 80}, style);
  int leftmost = 300;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 300; ++x)
      if (qAlpha(wide.pixel(x, y)) > 128) leftmost = std::min(leftmost, x);
  // The leftmost ink must lie at x 199 to 215, just right of x = 200, with room for the glyph's
  // side bearing.
  EXPECT_GE(leftmost, 199);
  EXPECT_LE(leftmost, 215);
}
