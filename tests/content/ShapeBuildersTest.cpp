// Builder outlines as point tables, and the contour operations on degenerate input.
#include "content/ShapeGeometry.h"
#include "content/ShapePaint.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace larime::content;

namespace {

void expectPoints(const QPolygonF& got, const QPolygonF& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (int i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x(), want[i].x(), 1.0 / 65536) << what << " point " << i;
    EXPECT_NEAR(got[i].y(), want[i].y(), 1.0 / 65536) << what << " point " << i;
  }
}

bool finite(const QVector<QPolygonF>& lines, double bound) {
  for (const QPolygonF& l : lines)
    for (const QPointF& p : l)
      if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > bound || std::abs(p.y()) > bound)
        return false;
  return true;
}

}  // namespace

TEST(ShapeBuilders, OutlinesAsPointTables) {
  // w = 99, h = 49 is a 100 × 50 target.
  expectPoints(triangleOutline(99, 49, false), {{0, 49}, {99, 49}, {49.5, 0}}, "isosceles");
  expectPoints(triangleOutline(99, 49, true), {{0, 0}, {0, 49}, {99, 49}}, "rectangular");
  expectPoints(hexagonOutline(100, 40), {{0, 20}, {25, 40}, {75, 40}, {100, 20}, {75, 0}, {25, 0}}, "hexagon");
  expectPoints(chamferedOutline(100, 40, 20),
               {{0, 4}, {0, 36}, {10, 40}, {90, 40}, {100, 36}, {100, 4}, {90, 0}, {10, 0}}, "chamfer 20");
  expectPoints(arrowOutline(100, 40, 30, 20),
               {{70, 0}, {70, 8}, {0, 8}, {0, 32}, {70, 32}, {70, 40}, {100, 20}}, "arrow");
  // The head never takes more than the width, the shaft never less than nothing.
  expectPoints(arrowOutline(100, 40, 150, 80), {{0, 0}, {0, 20}, {0, 20}, {0, 20}, {0, 20}, {0, 40}, {100, 20}},
               "arrow at its limits");
}

TEST(ShapeBuilders, StarBeamsAndCentre) {
  const QPolygonF star = starOutline(100, 100, 5, 40);
  ASSERT_EQ(star.size(), 10);
  EXPECT_NEAR(star[0].x(), 50, 1e-4);
  EXPECT_NEAR(star[0].y(), 70, 1e-4) << "the first point is an inner one straight below the centre";
  // With five beams one beam points straight up: the point at θ = π.
  EXPECT_NEAR(star[5].x(), 50, 1e-4);
  EXPECT_NEAR(star[5].y(), 0, 1e-4);
  // A centre size of 100 gives a regular 10-gon: every point on the circle.
  for (const QPointF& p : starOutline(100, 100, 5, 100)) EXPECT_NEAR(std::hypot(p.x() - 50, p.y() - 50), 50, 1e-4);
  EXPECT_TRUE(starOutline(100, 100, 0, 40).isEmpty());
  EXPECT_TRUE(starOutline(100, 100, -3, 40).isEmpty());
}

TEST(ShapeBuilders, MirroredArrowPointsLeft) {
  const QPolygonF arrow = arrowOutline(99, 49, 30, 20);
  const QPolygonF left = fitOutline(arrow, {100, 0, 0, 50}, 0);
  // Point 0 stays, the others run backwards: the tip (last) is now point 1.
  EXPECT_NEAR(left[1].x(), 0, 1e-4) << "the tip moves to the left edge";
  EXPECT_NEAR(left[1].y(), 25, 1e-4);
}

TEST(ShapeContours, DegenerateInputNeverHangsNorExplodes) {
  const QPolygonF square{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  // A dash of zero or negative length used to walk forever; a tiny one made millions of dashes.
  EXPECT_TRUE(dashLine(square, true, 0).isEmpty());
  EXPECT_TRUE(dashLine(square, true, 0.9).isEmpty());
  EXPECT_EQ(dashLine(square, true, -20).size(), dashLine(square, true, 20).size());
  EXPECT_TRUE(dashLine(square, true, std::nan("")).isEmpty());
  EXPECT_TRUE(contourLines(square, ckDashed, 0.2, false).isEmpty());

  // Duplicate points, a fold back on itself and dashes ending on corners: no division by zero,
  // no point thrown far away.
  const QPolygonF duplicates{{0, 0}, {0, 0}, {0, 100}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
  const QPolygonF fold{{0, 0}, {100, 0}, {0, 0.0001}, {0, 50}};
  for (const QPolygonF& line : {duplicates, fold}) {
    for (ContourKind kind : {ckSolid, ckDouble, ckDashed}) {
      const QVector<QPolygonF> contour = contourLines(line, kind, 6, false);
      EXPECT_TRUE(finite(contour, 1000)) << "kind " << int(kind);
      EXPECT_TRUE(finite(contourLines(line, kind, -6, true), 1000)) << "sharp, inside, kind " << int(kind);
    }
  }
  EXPECT_EQ(growLine(duplicates, true, 5, false, 0.99).size(), growLine(square, true, 5, false, 0.99).size());
  EXPECT_EQ(withoutDuplicates(duplicates, true).size(), 4);
}

TEST(ShapeContours, FigureCutBandLiesInsideWithMitredCorners) {
  const QPolygonF square{{10, 10}, {10, 90}, {90, 90}, {90, 10}};
  const QVector<QPolygonF> band = contourLines(square, ckSolid, 5, true);
  ASSERT_EQ(band.size(), 2);
  EXPECT_EQ(band[0].size(), 4) << "mitred: one point per corner";
  EXPECT_EQ(band[0].boundingRect(), QRectF(15, 15, 70, 70));
}

TEST(ShapePaint, FigureMaskOfAStarOnASmallPhoto) {
  QImage photo(40, 40, QImage::Format_ARGB32);
  photo.fill(qRgb(200, 180, 40));
  BuiltShape star;
  star.drawed = fitOutline(starOutline(39, 39, 5, 40), {0, 0, 40, 40}, 0);
  star.contour = contourLines(star.drawed, ckSolid, 2, false);
  applyShapeMask(photo, star, true, 0xFFFF0000);
  EXPECT_EQ(qAlpha(photo.pixel(0, 0)), 0) << "corners are cut away";
  EXPECT_EQ(qAlpha(photo.pixel(39, 39)), 0);
  EXPECT_EQ(photo.pixel(20, 22), qRgb(200, 180, 40)) << "the centre keeps the photo";
  const QRgb tip = photo.pixel(20, 2);
  EXPECT_GT(qAlpha(tip), 0);
  EXPECT_EQ(qRed(tip), 255) << "the top beam's tip is the border colour";
  EXPECT_EQ(qGreen(tip), 0);
}
