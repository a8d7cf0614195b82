/*
 * Checks the free geometry helpers against tables of hand-worked cases, each compared within a
 * small tolerance. The tests cover one turning convention shared by RotatePoint,
 * RotationTransform, AngleBetween and the centre rotations, inclusive point-in-triangle tests with
 * collapsed triangles, and defined results when vectors have zero length or lines run parallel.
 * Further tests cover rotated and transformed bounds, the FitSize modes, and how FileTitle pulls a
 * name out of a path.
 */
#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace larime;

namespace {

// Compares both coordinates to within 1e-4, and tags any failure with the helper under test.
void expectNear(TFloatPoint actual, TFloatPoint expected, const char* what) {
  EXPECT_NEAR(actual.X, expected.X, 1e-4) << what;
  EXPECT_NEAR(actual.Y, expected.Y, 1e-4) << what;
}

}  // namespace

// The one angle convention: positive turns counter-clockwise on a y-down screen. A point right of
// the origin turned by +90 ends above it; the "clockwise" 90-degree command subtracts 90.
TEST(Geometry, PositiveAngleTurnsCounterClockwiseOnScreen) {
  // Each angle turns the unit point (1, 0). On a y-down screen, +90 gives (0, -1), which is above
  // the origin, and 360 comes back to the start.
  const struct {
    float angle;
    TFloatPoint out;
  } cases[] = {{90, {0, -1}},
               {-90, {0, 1}},
               {180, {-1, 0}},
               {45, {float(std::numbers::sqrt2 / 2), -float(std::numbers::sqrt2 / 2)}},
               {360, {1, 0}}};
  for (const auto& c : cases) {
    expectNear(RotatePoint({1, 0}, c.angle), c.out, "RotatePoint");
    // The QTransform built for the same angle must move the point to the same place as
    // RotatePoint.
    const QPointF mapped = RotationTransform(c.angle).map(QPointF(1, 0));
    expectNear({float(mapped.x()), float(mapped.y())}, c.out, "RotationTransform");
  }
  // AngleBetween measures the same way: from "right" to "up" is +90.
  EXPECT_NEAR(AngleBetween({1, 0}, {0, 0}, {0, -1}), 90, 1e-4);
  // Measuring from "right" to "down" gives 270 rather than -90.
  EXPECT_NEAR(AngleBetween({1, 0}, {0, 0}, {0, 1}), 270, 1e-4);
  // A round trip through RotatePoint by 30 must read back 30, with a looser 1e-3 tolerance for the
  // float turn.
  EXPECT_NEAR(AngleBetween({1, 0}, {0, 0}, RotatePoint({1, 0}, 30)), 30, 1e-3);
}

TEST(Geometry, PointInTriangleIsInclusive) {
  // The triangle (0,0), (10,0), (10,10) is the half of the square where y ≤ x. So (7,3) is inside
  // and (3,7) is outside, while vertices, edge points and the diagonal all count as inside.
  const TFloatPoint a{0, 0}, b{10, 0}, d{10, 10};
  const struct {
    TFloatPoint p;
    bool in;
  } cases[] = {{{7, 3}, true},  {{5, 5}, true},  // on the diagonal AC: the seam between a layer's two triangles
               {{0, 0}, true},  {{10, 10}, true}, {{5, 0}, true},  {{10, 5}, true},
               {{3, 7}, false}, {{-1, 0}, false}, {{11, 5}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(PointInTriangle(a, b, d, c.p), c.in) << c.p.X << "," << c.p.Y;
    // Listing the corners in the other order must not change any answer.
    EXPECT_EQ(PointInTriangle(a, d, b, c.p), c.in) << "reversed winding " << c.p.X << "," << c.p.Y;
  }
  // The quadrilateral split along its diagonal has no dead line.
  const TFloatPoint tl{0, 0}, tr{10, 0}, br{10, 10}, bl{0, 10};
  // Walking the shared diagonal in 0.5 steps, every point must fall in at least one of the two
  // halves.
  for (float t = 0; t <= 10; t += 0.5f)
    EXPECT_TRUE(PointInTriangle(tl, tr, br, {t, t}) || PointInTriangle(tl, br, bl, {t, t})) << t;
}

// Three points on one line form a triangle that holds only the segment from (0,0) to (10,10). A
// triangle collapsed to one point holds only that point.
TEST(Geometry, DegenerateTriangleHoldsOnlyItsSegment) {
  const TFloatPoint a{0, 0}, b{5, 5}, c{10, 10};
  EXPECT_TRUE(PointInTriangle(a, b, c, {3, 3}));
  EXPECT_FALSE(PointInTriangle(a, b, c, {20, 20}));  // on the line, off the segment
  EXPECT_FALSE(PointInTriangle(a, b, c, {3, 4}));
  EXPECT_FALSE(PointInTriangle(a, a, a, {1, 1}));
  EXPECT_TRUE(PointInTriangle(a, a, a, {0, 0}));
}

// Each call here has a zero-length vector, coinciding points or parallel directions, and must
// still return a fixed value rather than fail.
TEST(Geometry, DegenerateInputsGiveDefinedResults) {
  const TFloatPoint p{3, 4};
  // A zero vector normalises to zero instead of dividing by its length.
  expectNear(Normalize({0, 0}), {0, 0}, "Normalize zero");
  expectNear(Normalize({3, 4}), {0.6f, 0.8f}, "Normalize");
  expectNear(Direction(p, p), {0, 0}, "Direction of equal points");
  // If either arm of the angle has zero length, the result is 0.
  EXPECT_EQ(AngleBetween(p, p, {5, 5}), 0);
  EXPECT_EQ(AngleBetween({5, 5}, p, p), 0);
  expectNear(ProjectOnLine(p, p, {9, 9}), p, "ProjectOnLine on a point");

  TFloatPoint r;
  // The arguments come as origin, direction, origin, direction pairs. A zero direction fails, and
  // the out point is still written, with X holding 3.4e38.
  EXPECT_FALSE(RayIntersection({0, 0}, {0, 0}, {1, 1}, {1, 0}, r)) << "zero direction";
  EXPECT_EQ(r.X, 3.4e38f);
  // The directions (1,1) and (2,2) are parallel, so no crossing is reported.
  EXPECT_FALSE(RayIntersection({0, 0}, {1, 1}, {0, 1}, {2, 2}, r)) << "parallel";
  EXPECT_TRUE(RayIntersection({0, 0}, {1, 0}, {5, -5}, {0, 1}, r));
  expectNear(r, {5, 0}, "RayIntersection");
  // LineIntersection takes two points per line, and a line through two equal points is rejected.
  // The diagonals of the 10-by-10 square meet at (5,5).
  EXPECT_FALSE(LineIntersection({0, 0}, {0, 0}, {1, 0}, {1, 5}, r)) << "line through equal points";
  EXPECT_TRUE(LineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, r));
  expectNear(r, {5, 5}, "LineIntersection");

  const TFloatRect rect{2, 4, 6, 8};
  // Each axis is divided by its own factor: y of 4..8 divided by 2 gives 2..4. A factor of 0, NaN
  // or infinity leaves that axis as it was.
  EXPECT_EQ(UnscaleRect(rect, 0, 2), (TFloatRect{2, 2, 6, 4}));
  EXPECT_EQ(UnscaleRect(rect, NAN, INFINITY), rect);
  // If either reference component is zero, both factors come back as 1, not just the zero axis.
  // Otherwise it divides per axis: 10/5 = 2 and 20/5 = 4.
  expectNear(ScaleFactors({10, 20}, {0, 5}), {1, 1}, "ScaleFactors with a zero reference");
  expectNear(ScaleFactors({10, 20}, {5, 5}), {2, 4}, "ScaleFactors");
}

TEST(Geometry, BoundsAndCentreRotations) {
  const TFloatRect r{0, 0, 40, 20};
  // Turning the 40x20 rect by 90 about its centre (20,10) swaps its sides, giving a 20-wide,
  // 40-tall box from (10,-10) to (30,30).
  const TFloatRect b = RotatedBounds(r, 90);
  EXPECT_NEAR(b.Left, 10, 1e-4);
  EXPECT_NEAR(b.Top, -10, 1e-4);
  EXPECT_NEAR(b.Right, 30, 1e-4);
  EXPECT_NEAR(b.Bottom, 30, 1e-4);

  QTransform t;
  // The transform keeps the centre fixed.
  RotateAboutCenter(r, t, 90);
  const QPointF centre = t.map(QPointF(20, 10));
  EXPECT_NEAR(centre.x(), 20, 1e-4);
  EXPECT_NEAR(centre.y(), 10, 1e-4);
  // The right edge's midpoint ends above the centre.
  const QPointF right = t.map(QPointF(40, 10));
  EXPECT_NEAR(right.x(), 20, 1e-4);
  EXPECT_NEAR(right.y(), -10, 1e-4);

  QTransform u;
  // The unrotate transform undoes the turn, so (20,-10) goes back to (40,10).
  UnrotateAboutCenter(r, u, 90);
  const QPointF back = u.map(QPointF(20, -10));  // the point above the centre, turned back
  EXPECT_NEAR(back.x(), 40, 1e-4);               // lands right of the half-size origin
  EXPECT_NEAR(back.y(), 10, 1e-4);

  // Bounds are put in order after the transform. The y-flip maps 0..20 to -20..0, and x doubles to
  // 0..80.
  EXPECT_EQ(TransformedBounds(QTransform::fromScale(2, -1), r), (TFloatRect{0, -20, 80, 0}));
}

// Mode 0 fits the source inside the box, keeping its aspect. Mode 1 grows it until it covers the
// box. Any other mode, or a box or source side below 1, returns the box unchanged. Trace for
// 300x200 into 200x100: fitting by width gives about 200x133, which overflows the height, so it is
// scaled again to 150x100.
TEST(Geometry, FitSizeModes) {
  const struct {
    TIntSize box;
    int mode;
    TIntSize source, out;
  } cases[] = {
      {{200, 100}, 0, {400, 100}, {200, 50}},   // wider source: fitted by width
      {{200, 100}, 0, {100, 400}, {25, 100}},   // taller source: by height
      {{200, 100}, 0, {300, 200}, {150, 100}},  // wider, but the height overflows: scaled again
      {{100, 200}, 0, {200, 300}, {100, 150}}, {{0, 100}, 0, {10, 10}, {0, 100}},  // a box side below 1 returns the box
      {{100, 100}, 0, {0, 10}, {100, 100}},    {{200, 100}, 1, {50, 50}, {200, 200}},  // mode 1, wide box: by width
      {{100, 200}, 1, {50, 25}, {400, 200}},   {{200, 100}, 7, {50, 50}, {200, 100}}};
  for (const auto& c : cases) {
    const TIntSize r = FitSize(c.box, c.mode, c.source);
    EXPECT_EQ(r, c.out) << c.box.Width << "x" << c.box.Height << " mode " << c.mode << " src " << c.source.Width << "x"
                        << c.source.Height << " -> " << r.Width << "x" << r.Height;
  }
  // The float variant follows the same rules without rounding to whole pixels.
  const TFloatPoint f = FitSizeF({200, 100}, 0, {300, 200});
  EXPECT_NEAR(f.X, 150, 1e-4);
  EXPECT_NEAR(f.Y, 100, 1e-4);
  expectNear(FitSizeF({200, 100}, 0, {0, 5}), {200, 100}, "FitSizeF with a zero source");
  expectNear(FitSizeF({200, 100}, 1, {50, 50}), {200, 200}, "FitSizeF mode 1");
}

// Both slash kinds separate folders, and only the last extension is dropped. For ".hidden" the
// whole name is the extension, which leaves an empty title.
TEST(Geometry, FileTitle) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {{"C:\\Photos\\summer.jpg", "summer"},
               {"/home/u/a.b/c", "c"},
               {"x.tar.gz", "x.tar"},
               {"noext", "noext"},
               {"dir/.hidden", ""},
               {"", ""},
               {"a\\b/c.d", "c"}};
  for (const auto& c : cases) EXPECT_EQ(FileTitle(QString::fromLatin1(c.path)), QString::fromLatin1(c.title)) << c.path;
}
