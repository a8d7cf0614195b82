// The resize table of every drag mode and handle, minimum size and page confinement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ManipTestUtil.h"
#include "engine/manip/ResizeRules.h"

using namespace larime;
using larime::test::expectRectNear;

namespace {

const TGR32_TransformLayerDragState kHandles[8] = {tldsSizeL,  tldsSizeT,  tldsSizeR,  tldsSizeB,
                                                   tldsSizeTL, tldsSizeTR, tldsSizeBL, tldsSizeBR};
const char* kNames[8] = {"L", "T", "R", "B", "TL", "TR", "BL", "BR"};

}  // namespace

// A 200 x 100 frame, local delta (10, 6): e = dy * w/h = 12, f = dx * h/w = 5; the frame is wider
// than tall, so proportional corners follow dx.
TEST(ManipResize, TableOfEveryModeAndHandle) {
  const TFloatRect frame{100, 100, 300, 200};
  const TFloatPoint delta{10, 6}, proportion{2, 0.5f};
  const struct {
    TGR32_TransformLayerDragMode mode;
    TFloatRect expected[8];
  } table[] = {
      {tldmFree,
       {{110, 100, 300, 200},
        {100, 106, 300, 200},
        {100, 100, 310, 200},
        {100, 100, 300, 206},
        {110, 106, 300, 200},
        {100, 106, 310, 200},
        {110, 100, 300, 206},
        {100, 100, 310, 206}}},
      {tldmFreeProportion,
       {{110, 102.5f, 300, 197.5f},
        {106, 106, 294, 200},
        {100, 97.5f, 310, 202.5f},
        {94, 100, 306, 206},
        {110, 105, 300, 200},
        {100, 95, 310, 200},
        {110, 100, 300, 195},
        {100, 100, 310, 205}}},
      {tldmCenter,
       {{110, 100, 290, 200},
        {100, 106, 300, 194},
        {90, 100, 310, 200},
        {100, 94, 300, 206},
        {110, 106, 290, 194},
        {90, 106, 310, 194},
        {110, 94, 290, 206},
        {90, 94, 310, 206}}},
      {tldmCenterProportion,
       {{110, 105, 290, 195},
        {112, 106, 288, 194},
        {90, 95, 310, 205},
        {88, 94, 312, 206},
        {110, 105, 290, 195},
        {90, 95, 310, 205},
        {110, 105, 290, 195},
        {90, 95, 310, 205}}},
      {tldmMixed,  // sides as centred, corners as centred-proportional
       {{110, 100, 290, 200},
        {100, 106, 300, 194},
        {90, 100, 310, 200},
        {100, 94, 300, 206},
        {110, 105, 290, 195},
        {90, 95, 310, 205},
        {110, 105, 290, 195},
        {90, 95, 310, 205}}},
      {tldmNone, {frame, frame, frame, frame, frame, frame, frame, frame}},
  };
  for (const auto& row : table)
    for (int i = 0; i < 8; ++i) {
      const TResizeStep step = ApplyResize(frame, kHandles[i], row.mode, delta, proportion);
      expectRectNear(step.Rect, row.expected[i], "mode " + std::to_string(row.mode) + " handle " + kNames[i]);
      EXPECT_EQ(step.EdgeCode, i + 1);
    }
  // The fixed handle is the opposite one, in the free modes only.
  EXPECT_EQ(ApplyResize(frame, tldsSizeTL, tldmFree, delta, proportion).Aligned, TFrameHandle::BR);
  EXPECT_EQ(ApplyResize(frame, tldsSizeB, tldmFreeProportion, delta, proportion).Aligned, TFrameHandle::T);
  EXPECT_FALSE(ApplyResize(frame, tldsSizeB, tldmCenter, delta, proportion).Aligned.has_value());
  EXPECT_EQ(ApplyResize(frame, tldsMove, tldmFree, delta, proportion).EdgeCode, 0);
}

TEST(ManipResize, NamedCases) {
  // Free-proportional bottom-right of 200 x 100 by (20, 0): 220 x 110, top-left fixed.
  const TFloatRect frame{0, 0, 200, 100};
  expectRectNear(ApplyResize(frame, tldsSizeBR, tldmFreeProportion, {20, 0}, *ProportionOf(frame)).Rect,
                 {0, 0, 220, 110}, "proportional BR");
  // Centred right side by 10 widens by 20 about the centre.
  expectRectNear(ApplyResize(frame, tldsSizeR, tldmCenter, {10, 0}, *ProportionOf(frame)).Rect, {-10, 0, 210, 100},
                 "centred R");
  // A tall frame: proportional corners follow dy.
  const TFloatRect tall{0, 0, 100, 200};
  expectRectNear(ApplyResize(tall, tldsSizeBR, tldmFreeProportion, {0, 20}, *ProportionOf(tall)).Rect, {0, 0, 110, 220},
                 "tall BR");
  EXPECT_FALSE(ProportionOf({0, 0, 0, 10}).has_value());
}

// Properties over many deltas: proportional modes keep the ratio, centred modes keep the centre.
TEST(ManipResize, ProportionalKeepsRatioAndCentredKeepsCentre) {
  for (const TFloatRect frame : {TFloatRect{0, 0, 300, 120}, TFloatRect{50, 50, 110, 250}}) {
    const TFloatPoint proportion = *ProportionOf(frame);
    const float ratio = frame.width() / frame.height();
    for (int i = 0; i < 8; ++i)
      for (const TFloatPoint d : {TFloatPoint{7, -3}, TFloatPoint{-11, 5}, TFloatPoint{2.5f, 9}, TFloatPoint{-4, -8}}) {
        const std::string what = std::string(kNames[i]) + " by " + std::to_string(d.X) + "," + std::to_string(d.Y);
        for (const auto mode : {tldmFreeProportion, tldmCenterProportion}) {
          const TFloatRect r = ApplyResize(frame, kHandles[i], mode, d, proportion).Rect;
          EXPECT_NEAR(r.width() / r.height(), ratio, 1e-3) << "ratio, mode " << int(mode) << " " << what;
        }
        for (const auto mode : {tldmCenter, tldmCenterProportion, tldmMixed}) {
          const TFloatRect r = ApplyResize(frame, kHandles[i], mode, d, proportion).Rect;
          EXPECT_NEAR(r.center().X, frame.center().X, 1e-3) << "centre, mode " << int(mode) << " " << what;
          EXPECT_NEAR(r.center().Y, frame.center().Y, 1e-3) << "centre, mode " << int(mode) << " " << what;
        }
      }
  }
}

TEST(ManipResize, MinimumSizeKeepsThePreviousExtent) {
  const TFloatRect frame{0, 0, 10, 10};
  // Shrunk below 1 x 1 on one axis: that axis keeps its edges, the other follows.
  expectRectNear(KeepMinimumSize(frame, {0, 0, 0.5f, 4}, {1, 1}, false), {0, 0, 10, 4}, "width below");
  // Crossing over is below the minimum as well, unless flipping is allowed (the caller skips it).
  expectRectNear(KeepMinimumSize(frame, {0, 0, -5, 10}, {1, 1}, false), frame, "crossed");
  // A mirrored frame can still be resized: the magnitude counts, the sign must stay.
  const TFloatRect mirrored{10, 0, 0, 10};
  expectRectNear(KeepMinimumSize(mirrored, {10, 0, 2, 10}, {1, 1}, false), {10, 0, 2, 10}, "mirrored shrink");
  // Proportional modes go back as a whole, so the ratio survives.
  expectRectNear(KeepMinimumSize(frame, {0, 0, 0.5f, 0.5f}, {1, 1}, true), frame, "proportional");
  // No minimum.
  expectRectNear(KeepMinimumSize(frame, {0, 0, 0.5f, 0.5f}, {0, 0}, false), {0, 0, 0.5f, 0.5f}, "none");

  // The layer's own rule enlarges about the centre keeping the ratio and the mirroring.
  expectRectNear(EnlargeToMinimumSize({0, 0, 0.5f, 0.25f}, {1, 1}), {-0.75f, -0.375f, 1.25f, 0.625f}, "enlarged");
  expectRectNear(EnlargeToMinimumSize({0.5f, 0, 0, 0.25f}, {1, 1}), {1.25f, -0.375f, -0.75f, 0.625f}, "mirrored");
  expectRectNear(EnlargeToMinimumSize({0, 0, 5, 5}, {1, 1}), {0, 0, 5, 5}, "large enough");
}

TEST(ManipResize, ConfinementToThePage) {
  const TFloatPoint page{200, 100};
  const TFloatRect frame{150, 10, 190, 50};
  const struct {
    const char* what;
    TGR32_TransformLayerDragState state;
    TGR32_TransformLayerDragMode mode;
    TFloatRect r;
    TFloatRect expected;
  } cases[] = {
      {"move right stops at the edge", tldsMove, tldmFree, {180, 10, 220, 50}, {160, 10, 200, 50}},
      {"move far left stops at 0", tldsMove, tldmFree, {-50, -40, -10, 0}, {0, 0, 40, 40}},
      {"inside stays", tldsMove, tldmFree, {100, 10, 140, 50}, {100, 10, 140, 50}},
      {"tolerance", tldsMove, tldmFree, {160, 10, 200.0005f, 50}, {160, 10, 200.0005f, 50}},
      {"free resize clips", tldsSizeR, tldmFree, {150, 10, 230, 50}, {150, 10, 200, 50}},
      {"proportional resize refused", tldsSizeBR, tldmFreeProportion, {150, 10, 230, 90}, frame},
      {"centred resize clips", tldsSizeR, tldmCenter, {110, 10, 230, 50}, {110, 10, 200, 50}},
  };
  for (const auto& c : cases) expectRectNear(ConfineToPage(frame, c.r, c.state, c.mode, page).Rect, c.expected, c.what);
  // A frame that already reaches outside cannot go further out, but may come back.
  const TFloatRect outside{190, 10, 230, 50};
  expectRectNear(ConfineToPage(outside, {200, 10, 240, 50}, tldsMove, tldmFree, page).Rect, outside, "no further");
  expectRectNear(ConfineToPage(outside, {180, 10, 220, 50}, tldsMove, tldmFree, page).Rect, {180, 10, 220, 50}, "back");
}

TEST(ManipResize, PointerConfinement) {
  const TFloatRect pageOnControl{10, 10, 210, 110};
  const TFloatRect frameOnControl{50, 50, 100, 100};
  // Free: a fast move out of the page brings the edge right to the page's edge in one step...
  TPointerConfinement c = ConfinePointer({400, 50}, {150, 50}, tldmFree, pageOnControl, frameOnControl);
  EXPECT_EQ(c.Pointer.X, 210);
  EXPECT_EQ(c.MouseShift.X, 150);
  // ...and moving on outside adds nothing.
  c = ConfinePointer({0, 120}, {5, 115}, tldmFree, pageOnControl, frameOnControl);
  EXPECT_EQ(c.Pointer.X, 10);
  EXPECT_EQ(c.MouseShift.X, 10);
  EXPECT_EQ(c.Pointer.Y, 110);
  EXPECT_EQ(c.MouseShift.Y, 110);
  // Free-proportional: only a pointer beyond the frame that moves back towards it.
  c = ConfinePointer({120, 70}, {130, 70}, tldmFreeProportion, pageOnControl, frameOnControl);
  EXPECT_EQ(c.Pointer.X, 100);
  EXPECT_EQ(c.MouseShift.X, 110);
  c = ConfinePointer({120, 70}, {110, 70}, tldmFreeProportion, pageOnControl, frameOnControl);
  EXPECT_EQ(c.Pointer.X, 120);
  EXPECT_EQ(c.MouseShift.X, 110);
  // Other modes leave the pointer alone.
  c = ConfinePointer({250, 50}, {240, 50}, tldmCenter, pageOnControl, frameOnControl);
  EXPECT_EQ(c.Pointer.X, 250);
}
