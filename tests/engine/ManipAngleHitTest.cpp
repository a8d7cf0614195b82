// Angles, handle layout and hit testing of the single-layer manipulator's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ManipTestUtil.h"
#include "engine/Geometry.h"
#include "engine/manip/AngleRules.h"
#include "engine/manip/FrameHitTest.h"
#include "engine/manip/FrameLayout.h"

using namespace larime;
using larime::test::expectPointNear;

namespace {

const char* cursorName(TManipCursor c) {
  switch (c) {
    case TManipCursor::Default:
      return "default";
    case TManipCursor::Move:
      return "move";
    case TManipCursor::Rotate:
      return "rotate";
    case TManipCursor::CornerNWSE:
      return "NWSE";
    case TManipCursor::CornerNESW:
      return "NESW";
    case TManipCursor::SideNS:
      return "NS";
    case TManipCursor::SideEW:
      return "EW";
    case TManipCursor::HandPoint:
      return "hand";
    case TManipCursor::GroupMove:
      return "group";
  }
  return "?";
}

}  // namespace

TEST(ManipAngles, NormaliseIsAFlooredModuloForAnyValue) {
  const struct {
    float in, out;
  } cases[] = {{0, 0}, {45, 45}, {360, 0}, {-90, 270}, {725, 5}, {-720, 0}, {-0.5f, 359.5f}, {359.99f, 359.99f}};
  for (const auto& c : cases) EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-3) << c.in;
  // Huge and broken values end in range at once instead of looping.
  for (const float v : {1e30f, -1e30f, 3e38f}) {
    const float n = NormalizeAngle(v);
    EXPECT_GE(n, 0.0f) << v;
    EXPECT_LT(n, 360.0f) << v;
  }
  EXPECT_EQ(NormalizeAngle(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(NormalizeAngle(std::numeric_limits<float>::infinity()), 0.0f);
  // A tiny negative angle must not come back as 360 itself.
  EXPECT_LT(NormalizeAngle(-1e-6f), 360.0f);
}

// The cursor list turns in 45-degree steps with the frame; angles outside 0..360 (which the
// commands produce: "clockwise" subtracts 90) still index inside the list.
TEST(ManipAngles, SizingCursorsTurnInFortyFiveDegreeSteps) {
  const TGR32_TransformLayerDragState handles[8] = {tldsSizeT, tldsSizeTL, tldsSizeL, tldsSizeBL,
                                                    tldsSizeB, tldsSizeBR, tldsSizeR, tldsSizeTR};
  const TManipCursor unturned[8] = {TManipCursor::SideNS,     TManipCursor::CornerNWSE, TManipCursor::SideEW,
                                    TManipCursor::CornerNESW, TManipCursor::SideNS,     TManipCursor::CornerNWSE,
                                    TManipCursor::SideEW,     TManipCursor::CornerNESW};
  const struct {
    float angle;
    int steps;  // how many list places the cursors move
  } turns[] = {{0, 0}, {44.9f, 0}, {45, 1}, {90, 2}, {359, 7}, {-45, 7}, {-90, 6}, {405, 1}, {-1e9f, -1}};
  for (const auto& t : turns) {
    int steps = t.steps;
    if (steps < 0) steps = int(std::floor(NormalizeAngle(t.angle) / 45.0f));
    for (int i = 0; i < 8; ++i)
      EXPECT_STREQ(cursorName(SizingCursor(t.angle, handles[i])), cursorName(unturned[(i + steps) % 8]))
          << "angle " << t.angle << " handle " << i;
  }
  // A frame turned by +45 shows the top-left cursor on its top handle.
  EXPECT_EQ(SizingCursor(45, tldsSizeT), TManipCursor::CornerNWSE);
  EXPECT_EQ(SizingCursor(0, tldsMove), TManipCursor::Default);
}

TEST(ManipAngles, StepSnapWithNoise) {
  const struct {
    float angle, step, noise;
    bool snaps;
    float to;
  } cases[] = {{88, 90, 2.5f, true, 90},    {87.4f, 90, 2.5f, false, 0}, {92.4f, 90, 2.5f, true, 90},
               {92.5f, 90, 2.5f, false, 0}, {358, 90, 2.5f, true, 360},  {1, 90, 2.5f, true, 0},
               {31, 15, 1.5f, true, 30},    {37, 15, 1.5f, false, 0},    {88, 0, 2.5f, false, 0},
               {88, -90, 2.5f, false, 0},   {88, 90, 0, false, 0}};
  for (const auto& c : cases) {
    const std::optional<float> r = SnapAngleToStep(c.angle, c.step, c.noise);
    ASSERT_EQ(r.has_value(), c.snaps) << c.angle << " step " << c.step;
    if (c.snaps) {
      EXPECT_FLOAT_EQ(*r, c.to) << c.angle;
    }
  }
}

TEST(ManipAngles, MagnetToOtherLayersThenToFortyFive) {
  const struct {
    float angle;
    std::vector<float> candidates;
    float result;
    std::vector<int> matched;
  } cases[] = {
      {47, {}, 45, {}},
      {357, {}, 357, {}},  // 360 is not among 0..315: the step rule catches 358 instead
      {3, {}, 0, {}},
      {33, {30}, 30, {0}},
      {33, {120, 10, 210}, 30, {0, 2}},  // the first close candidate decides; every match is outlined
      {33, {-60}, 30, {0}},              // a negative layer angle is reduced by a floored modulo
      {1, {89}, 0, {}},                  // no wrap-around at 90: falls through to the 45 rule
      {20, {0}, 20, {}},
  };
  for (const auto& c : cases) {
    const TAngleMagnetResult r = AngleMagnet(c.angle, c.candidates);
    EXPECT_NEAR(r.Angle, c.result, 1e-4) << c.angle;
    EXPECT_EQ(r.Matched, c.matched) << c.angle;
  }
}

// The rotate drag turns the frame so that its handle lies on the ray from the centre to the
// pointer, whatever the starting angle.
TEST(ManipAngles, RotateHandleFollowsThePointer) {
  const TFloatRect location{100, 100, 300, 200};
  const TViewMapping view;
  for (const float start : {0.0f, 30.0f, 200.0f}) {
    for (const TFloatPoint pointer :
         {TFloatPoint{120, 20}, TFloatPoint{360, 150}, TFloatPoint{200, 400}, TFloatPoint{20, 160}}) {
      const TFrameHandleLayout before = LayoutFrameHandles(location, start, view, 50, 0);
      const TFloatPoint centre = before[TFrameHandle::Center];
      const float angle = RotateDragAngle(start, before[TFrameHandle::Rotate], centre, pointer);
      const TFloatPoint handle = LayoutFrameHandles(location, angle, view, 50, 0)[TFrameHandle::Rotate];
      EXPECT_NEAR(AngleBetween(handle, centre, pointer), 0, 1e-2) << start << " -> " << pointer.X << "," << pointer.Y;
    }
  }
  // Up to the left is a counter-clockwise quarter turn: +90.
  EXPECT_NEAR(RotateDragAngle(0, {0, -50}, {0, 0}, {-50, 0}), 90, 1e-4);
}

TEST(ManipLayout, HandlesOfAFrameOnAZoomedView) {
  const TViewMapping view{{2, 2}, {5, 5}};
  const TFrameHandleLayout l = LayoutFrameHandles({10, 20, 110, 70}, 0, view, 50, 100);
  expectPointNear(l[TFrameHandle::TL], {25, 45}, "TL");
  expectPointNear(l[TFrameHandle::BR], {225, 145}, "BR");
  expectPointNear(l[TFrameHandle::R], {225, 95}, "R");
  expectPointNear(l[TFrameHandle::Center], {125, 95}, "centre");
  // The rotate handle keeps 50 screen pixels above the top edge at any zoom.
  expectPointNear(l[TFrameHandle::Rotate], {125, -5}, "rotate");
  expectPointNear(l.GuideEnds[0], {25, -55}, "guide from TL upwards");
  expectPointNear(l.GuideEnds[2], {325, 45}, "guide from TR to the right");

  // Upside down (top below bottom): the rotate handle stays outside, below the lower edge.
  const TFrameHandleLayout flipped = LayoutFrameHandles({10, 70, 110, 20}, 0, {}, 50, 0);
  expectPointNear(flipped[TFrameHandle::Rotate], {60, 120}, "rotate of a flipped frame");

  // A quarter turn counter-clockwise puts the top-left corner at the bottom-left.
  const TFrameHandleLayout turned = LayoutFrameHandles({0, 0, 100, 50}, 90, {}, 50, 0);
  expectPointNear(turned[TFrameHandle::TL], {25, 75}, "TL turned 90");
  expectPointNear(turned[TFrameHandle::Rotate], {-25, 25}, "rotate handle turned 90 points left");
}

TEST(ManipLayout, KeepHandleFixedHoldsTheOppositeHandleOfATurnedFrame) {
  const TFloatRect before{100, 100, 300, 200};
  const TFloatRect widened{100, 100, 320, 200};  // right side dragged by 20 in frame axes
  for (const float angle : {0.0f, 30.0f, 135.0f}) {
    const TFloatRect fixed = KeepHandleFixed(before, widened, angle, TFrameHandle::L);
    const TFloatPoint wasL = FrameLocalToPage(before, angle, FrameHandleLocal(before, TFrameHandle::L));
    const TFloatPoint nowL = FrameLocalToPage(fixed, angle, FrameHandleLocal(fixed, TFrameHandle::L));
    expectPointNear(nowL, wasL, "L stays");
    const TFloatPoint wasR = FrameLocalToPage(before, angle, FrameHandleLocal(before, TFrameHandle::R));
    const TFloatPoint nowR = FrameLocalToPage(fixed, angle, FrameHandleLocal(fixed, TFrameHandle::R));
    // The dragged side moved 20 along the frame's own x axis.
    expectPointNear({nowR.X - wasR.X, nowR.Y - wasR.Y}, RotatePoint({20, 0}, angle), "R moved along the axis");
    EXPECT_NEAR(fixed.width(), 220, 1e-3);
  }
}

TEST(ManipHitTest, HandleSquaresAreHalfOpenAroundTheRoundedPoint) {
  const struct {
    int x, y;
    bool in;
  } cases[] = {{96, 100, true},  {103, 103, true}, {104, 100, false},
               {95, 100, false}, {100, 96, true},  {100, 104, false}};
  for (const auto& c : cases) EXPECT_EQ(InHandleSquare({100.4f, 99.6f}, 4, c.x, c.y), c.in) << c.x << "," << c.y;
  EXPECT_FLOAT_EQ(HandleHitHalfSize(0, 0, 1), 4);
  EXPECT_FLOAT_EQ(HandleHitHalfSize(9, 7, 1), 9);
  EXPECT_FLOAT_EQ(HandleHitHalfSize(15, 15, 0.5f), 7.5f);
}

// The drag state at each handle of a turned frame, and the cursor it shows.
TEST(ManipHitTest, DragStateAtEachHandleOfATurnedFrame) {
  const TFloatRect location{100, 100, 300, 200};
  for (const float angle : {30.0f, 60.0f, 250.0f}) {
    TFrameHitInput in;
    in.Layout = LayoutFrameHandles(location, angle, {}, 50, 0);
    in.HalfSizes.fill(4);
    in.HalfSizes[size_t(TFrameHandle::Rotate)] = 3.5f;
    in.Angle = angle;
    const struct {
      TFrameHandle handle;
      TGR32_TransformLayerDragState state;
    } cases[] = {{TFrameHandle::TL, tldsSizeTL},  {TFrameHandle::TR, tldsSizeTR}, {TFrameHandle::BR, tldsSizeBR},
                 {TFrameHandle::BL, tldsSizeBL},  {TFrameHandle::T, tldsSizeT},   {TFrameHandle::R, tldsSizeR},
                 {TFrameHandle::B, tldsSizeB},    {TFrameHandle::L, tldsSizeL},   {TFrameHandle::Rotate, tldsRotate},
                 {TFrameHandle::Center, tldsMove}};
    for (const auto& c : cases) {
      const TFloatPoint p = in.Layout[c.handle];
      const TFrameHit hit = HitTestFrame(in, int(std::lround(p.X)), int(std::lround(p.Y)));
      EXPECT_EQ(hit.State, c.state) << "angle " << angle << " handle " << int(c.handle);
      if (HandleOfState(c.state)) {
        EXPECT_EQ(hit.Cursor, SizingCursor(angle, c.state)) << angle;
      }
    }
    // Outside everything.
    EXPECT_EQ(HitTestFrame(in, 0, 0).State, tldsNone);
    // A cropped photo's centre is the sub-move handle, with the hand cursor.
    in.SubMoveAvailable = true;
    const TFloatPoint c = in.Layout[TFrameHandle::Center];
    const TFrameHit sub = HitTestFrame(in, int(std::lround(c.X)), int(std::lround(c.Y)));
    EXPECT_EQ(sub.State, tldsSubMove);
    EXPECT_EQ(sub.Cursor, TManipCursor::HandPoint);
    // Without the handle bit there is no sub-move, only the move inside the frame.
    in.Handles = kAllTransformLayerHandles & ~tlhSubMove;
    EXPECT_EQ(HitTestFrame(in, int(std::lround(c.X)), int(std::lround(c.Y))).State, tldsMove);
  }
}

TEST(ManipHitTest, InsideTestIncludesTheEdgesAndMissingHandlesFallBackToMove) {
  TFrameHitInput in;
  in.Layout = LayoutFrameHandles({100, 100, 300, 200}, 0, {}, 50, 0);
  in.HalfSizes.fill(4);
  in.Handles = tlhRotate;                                 // no side or corner handles
  EXPECT_EQ(HitTestFrame(in, 100, 150).State, tldsMove);  // on the left edge
  EXPECT_EQ(HitTestFrame(in, 300, 200).State, tldsMove);  // on a corner
  EXPECT_EQ(HitTestFrame(in, 99, 150).State, tldsNone);
  EXPECT_EQ(HitTestFrame(in, 200, 100).Cursor, TManipCursor::Move);
  // The last handle in the order wins where two overlap, and its own cursor shows.
  TFrameHitInput small;
  small.Layout = LayoutFrameHandles({100, 100, 104, 104}, 0, {}, 50, 0);
  small.HalfSizes.fill(4);
  const TFrameHit hit = HitTestFrame(small, 101, 101);
  EXPECT_EQ(hit.State, tldsSizeTR);
  EXPECT_EQ(hit.Cursor, TManipCursor::CornerNESW);
}

// A pointer a hair clockwise of the handle direction: the angle is just below 360, which must not
// come back as 360 itself after rounding to single precision.
TEST(ManipAngles, AngleBetweenStaysBelowThreeSixty) {
  const float a = AngleBetween({0, -100}, {0, 0}, {1e-6f, -100});
  EXPECT_GE(a, 0.0f);
  EXPECT_LT(a, 360.0f);
}
