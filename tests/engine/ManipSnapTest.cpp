// The magnet: snapping of moved and resized frames to the page and to other layers.
#include <gtest/gtest.h>

#include <vector>

#include "ManipTestUtil.h"
#include "engine/Geometry.h"
#include "engine/manip/FrameLayout.h"
#include "engine/manip/MagnetSnap.h"
#include "engine/manip/ResizeRules.h"

using namespace larime;
using larime::test::expectPointNear;
using larime::test::expectRectNear;

namespace {

const TFloatPoint kPage{400, 300};
const TFloatPoint kThreshold{5, 5};

TSnapCandidate candidate(TFloatRect r, float angle = 0) {
  return {FrameCorners(r, angle), angle, RotatedBounds(r, angle)};
}

TFloatRect shifted(TFloatRect r, TFloatPoint d) { return {r.Left + d.X, r.Top + d.Y, r.Right + d.X, r.Bottom + d.Y}; }

}  // namespace

TEST(ManipSnapMove, PointSnapToThePageAndToALayer) {
  // Page corner.
  TMoveSnap s = SnapMove(FrameCorners({3, 4, 53, 54}, 0), 0, kPage, {}, kThreshold);
  ASSERT_TRUE(s.Snapped);
  expectPointNear(s.Shift, {-3, -4}, "to the page corner");
  expectPointNear(s.Point, {0, 0}, "snap point");
  EXPECT_TRUE(s.UseLine0 && s.UseLine1);
  EXPECT_TRUE(s.Contour.empty());

  // A layer's top-right corner against the frame's top-left.
  const std::vector<TSnapCandidate> layers{candidate({100, 100, 200, 200})};
  s = SnapMove(FrameCorners({203, 98, 253, 128}, 0), 0, kPage, layers, kThreshold);
  ASSERT_TRUE(s.Snapped);
  expectPointNear(s.Shift, {-3, 2}, "to the layer's corner");
  EXPECT_EQ(s.Contour, std::vector<int>{0});

  // Too far: nothing.
  s = SnapMove(FrameCorners({120, 20, 160, 60}, 0), 0, kPage, {}, kThreshold);
  EXPECT_FALSE(s.Snapped);
  // The distance threshold follows the zoom: at scale 4 the same 5 screen pixels are 1.25 units.
  s = SnapMove(FrameCorners({3, 4, 53, 54}, 0), 0, kPage, {}, {1.25f, 1.25f});
  EXPECT_FALSE(s.Snapped);
}

TEST(ManipSnapMove, CloserPairWinsAndEqualLaterPairDoesNot) {
  const std::vector<TSnapCandidate> layers{candidate({100, 100, 200, 200}), candidate({202, 96, 260, 140}),
                                           candidate({206, 107, 260, 160})};
  // Frame top-left at (203, 99): 3,1 from layer 0's TR (d2 = 10), 1,3 from layer 1's TL (d2 = 10, not
  // strictly closer); layer 2 is farther.
  const TMoveSnap s = SnapMove(FrameCorners({203, 99, 253, 129}, 0), 0, kPage, layers, kThreshold);
  ASSERT_TRUE(s.Snapped);
  EXPECT_EQ(s.Contour, std::vector<int>{0});
}

TEST(ManipSnapMove, CentreAndEdgeLinesOfLayers) {
  // The frame's centre is 3 units right of the layer's vertical centre line; no points are close.
  const std::vector<TSnapCandidate> layers{candidate({100, 100, 200, 200})};
  TMoveSnap s = SnapMove(FrameCorners({128, 30, 178, 50}, 0), 0, kPage, layers, kThreshold);
  ASSERT_TRUE(s.Snapped);
  expectPointNear(s.Shift, {-3, 0}, "centre line");
  EXPECT_TRUE(s.UseLine0);
  EXPECT_FALSE(s.UseLine1);
  expectPointNear(s.Dir0, {0, 1}, "vertical line");
  expectPointNear(s.Point, {150, 40}, "on the line");

  // Same angle: the frame's right edge 4 units before the layer's left edge line.
  s = SnapMove(FrameCorners({46, 20, 96, 60}, 0), 0, kPage, layers, kThreshold);
  ASSERT_TRUE(s.Snapped);
  expectPointNear(s.Shift, {4, 0}, "edge line");

  // A layer turned by 30 and a frame turned by 120 (equal modulo 90): the layer's turned edges
  // are lines to snap to. The frame sits 3 units off the layer's top edge line, far from its points.
  const TFloatRect layerRect{100, 300, 200, 360};
  const TFloatPoint bigPage{1000, 1000};
  const std::vector<TSnapCandidate> turned{candidate(layerRect, 30)};
  const TQuad c = turned[0].Corners;
  const TFloatPoint along = Direction(c[0], c[1]);
  const TFloatPoint outward = RotatePoint({0, -1}, 30);
  // A point on the top edge line, 80 units beyond the layer's corner.
  const TFloatPoint onLine = PointAlong(c[1], along, 80);
  const TFloatRect frameRect{0, 0, 40, 20};
  const TQuad frame0 = FrameCorners(frameRect, 120);
  // Move the frame so that its corner 0 lies 3 units outside the line at onLine.
  const TFloatPoint target = PointAlong(onLine, outward, 3);
  const TFloatPoint move{target.X - frame0[0].X, target.Y - frame0[0].Y};
  const TQuad frame = FrameCorners(shifted(frameRect, move), 120);
  s = SnapMove(frame, 120, bigPage, turned, {3.5f, 0.5f});
  ASSERT_TRUE(s.Snapped);
  const float afterDistance = Distance(ProjectOnLine(c[0], c[1], {frame[0].X + s.Shift.X, frame[0].Y + s.Shift.Y}),
                                       {frame[0].X + s.Shift.X, frame[0].Y + s.Shift.Y});
  EXPECT_LT(afterDistance, 0.01f);
  // The same layer at an angle that does not match the frame's: only its centre lines count.
  const std::vector<TSnapCandidate> other{candidate(layerRect, 20)};
  s = SnapMove(frame, 120, bigPage, other, {3.5f, 0.5f});
  EXPECT_FALSE(s.Snapped);
}

TEST(ManipSnapMove, PageLinesWhenNoLayerSnaps) {
  TMoveSnap s = SnapMove(FrameCorners({3, 110, 53, 140}, 0), 0, kPage, {}, kThreshold);
  ASSERT_TRUE(s.Snapped);
  expectPointNear(s.Shift, {-3, 0}, "left page edge");
  EXPECT_TRUE(s.UseLine0);
  EXPECT_FALSE(s.UseLine1);
  // Both families: the left edge and the horizontal centre line; the point is their crossing.
  // The corner pair is 6,6 apart (72 > 50), but each line is within reach on its own.
  s = SnapMove(FrameCorners({6, 104, 56, 144}, 0), 0, kPage, {}, {5, 5});
  ASSERT_TRUE(s.Snapped);
  expectPointNear(s.Shift, {-6, 6}, "edge and centre");
  expectPointNear(s.Point, {0, 150}, "crossing");
}

TEST(ManipSnapResize, UnturnedSideSnapsExactlyToTheTarget) {
  const TFloatRect base{100, 100, 190, 200};
  TResizeSnapInput in;
  in.State = tldsSizeR;
  in.PageSize = kPage;
  in.Threshold = kThreshold;
  in.Delta = {7, 0};  // right edge at 197, 3 before the page's centre line
  in.FrameForDelta = [&](TFloatPoint d) { return ApplyResize(base, tldsSizeR, tldmFree, d, *ProportionOf(base)).Rect; };
  TResizeSnap s = SnapResize(in);
  ASSERT_TRUE(s.Snapped);
  expectRectNear(s.Rect, {100, 100, 200, 200}, "right edge on the centre line");
  EXPECT_TRUE(s.UseLine0);
  EXPECT_FALSE(s.UseLine1);
  expectPointNear(s.Point, {200, 150}, "at the dragged handle");

  // A layer's left side as the target, marked for outlining.
  const std::vector<TSnapCandidate> layers{candidate({260, 0, 300, 40})};
  in.Candidates = layers;
  in.Delta = {67, 0};  // right edge at 257
  s = SnapResize(in);
  ASSERT_TRUE(s.Snapped);
  EXPECT_NEAR(s.Rect.Right, 260, 1e-3);
  EXPECT_EQ(s.Contour, std::vector<int>{0});
}

// Snapping a turned frame: the box side lands on the target and the drag mode's rules still hold
// (the fixed opposite corner, the proportion).
TEST(ManipSnapResize, TurnedFrameKeepsTheDragModesRules) {
  const TFloatRect base{100, 100, 200, 150};
  const float angle = 30;
  for (const auto mode : {tldmFree, tldmFreeProportion}) {
    const auto frameFor = [&](TFloatPoint d) {
      const TResizeStep step = ApplyResize(base, tldsSizeBR, mode, d, *ProportionOf(base));
      return KeepHandleFixed(base, step.Rect, angle, *step.Aligned);
    };
    // Find a delta that brings the box's right side 2 units short of the page's right edge.
    TResizeSnapInput in;
    in.State = tldsSizeBR;
    in.Angle = angle;
    in.PageSize = kPage;
    in.Threshold = {4, 0.01f};
    in.FrameForDelta = frameFor;
    float dx = 0;
    for (; dx < 400; dx += 0.25f) {
      const TFloatRect box = QuadBounds(FrameCorners(frameFor({dx, 0}), angle));
      if (box.Right >= 398) break;
    }
    in.Delta = {dx, 0};
    const TResizeSnap s = SnapResize(in);
    ASSERT_TRUE(s.Snapped) << int(mode);
    const TFloatRect box = QuadBounds(FrameCorners(s.Rect, angle));
    EXPECT_NEAR(box.Right, 400, 0.01) << int(mode);
    // The top-left corner stayed where it was.
    expectPointNear(FrameCorners(s.Rect, angle)[0], FrameCorners(base, angle)[0], "fixed corner");
    if (mode == tldmFreeProportion) {
      EXPECT_NEAR(s.Rect.width() / s.Rect.height(), 2, 1e-3);
    }
  }
}

TEST(ManipSnapResize, BySizeMatchesAndMarksEqualWidths) {
  const TFloatRect base{10, 10, 50, 50};
  const std::vector<TSnapCandidate> layers{candidate({200, 200, 262, 250}), candidate({100, 240, 162, 290})};
  TResizeSnapInput in;
  in.State = tldsSizeR;
  in.PageSize = kPage;
  in.Threshold = kThreshold;
  in.Candidates = layers;
  in.BySize = true;
  in.Delta = {20, 0};  // width 60, two short of the layers' 62
  in.FrameForDelta = [&](TFloatPoint d) { return ApplyResize(base, tldsSizeR, tldmFree, d, *ProportionOf(base)).Rect; };
  const TResizeSnap s = SnapResize(in);
  ASSERT_TRUE(s.Snapped);
  EXPECT_NEAR(s.Rect.width(), 62, 1e-3);
  EXPECT_EQ(s.WidthMatches, (std::vector<int>{0, 1}));
  EXPECT_TRUE(s.OwnWidth);
  EXPECT_FALSE(s.OwnHeight);
  // Without by-size nothing is near.
  in.BySize = false;
  EXPECT_FALSE(SnapResize(in).Snapped);
}
