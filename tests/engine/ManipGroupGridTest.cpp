// Group centring and alignment, the grid, the sub-move and the pixel tests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ManipTestUtil.h"
#include "engine/Geometry.h"
#include "engine/manip/AlphaHit.h"
#include "engine/manip/FrameLayout.h"
#include "engine/manip/GridRules.h"
#include "engine/manip/GroupRules.h"
#include "engine/manip/SubMoveRules.h"

using namespace larime;
using larime::test::expectPointNear;
using larime::test::expectRectNear;

namespace {

TGroupMember member(TFloatRect r, float angle = 0) { return {r, RotatedBounds(r, angle)}; }

}  // namespace

TEST(ManipGroup, CentringKeepsTheGapBetweenMembers) {
  const std::vector<TGroupMember> m{member({10, 0, 30, 10}), member({50, 20, 70, 40})};
  expectPointNear(GroupCenteringShift(m, {200, 100}, tglcmHorizontal), {60, 0}, "horizontal");
  expectPointNear(GroupCenteringShift(m, {200, 100}, tglcmVertical), {0, 30}, "vertical");
  expectPointNear(GroupCenteringShift(m, {200, 100}, tglcmAbsolute), {60, 30}, "both");
  // A turned member counts by its turned box.
  const std::vector<TGroupMember> turned{member({0, 0, 100, 100}, 45)};
  expectPointNear(GroupCenteringShift(turned, {200, 200}, tglcmAbsolute), {50, 50}, "turned");
}

TEST(ManipGroup, EdgesAlignByTurnedBoxesSizesByLocations) {
  // B is turned by 45: its box reaches 28.28 either side of its centre (40, 40).
  const std::vector<TGroupMember> m{member({0, 0, 100, 100}), member({20, 20, 60, 60}, 45)};
  const float half = 20 * std::sqrt(2.0f);
  std::vector<TFloatRect> r = AlignGroup(m, tglamRight);
  expectRectNear(r[0], {0, 0, 100, 100}, "A right");
  expectRectNear(r[1], {20 + (100 - 40 - half), 20, 60 + (100 - 40 - half), 60}, "B right by its box");
  r = AlignGroup(m, tglamTop);
  expectRectNear(r[1], {20, 20 - (40 - half), 60, 60 - (40 - half)}, "B top by its box");

  // Sizes: about each member's own centre; heights alone stay.
  const std::vector<TGroupMember> sizes{member({0, 0, 80, 10}), member({100, 0, 140, 30})};
  r = AlignGroup(sizes, tglamMaxWidth);
  expectRectNear(r[1], {80, 0, 160, 30}, "widened about its centre");
  r = AlignGroup(sizes, tglamMinHeight);
  expectRectNear(r[1], {100, 10, 140, 20}, "lowered about its centre");
}

// Equalising keeps a mirrored member mirrored (its left stays right of its right).
TEST(ManipGroup, EqualisingKeepsTheMirroring) {
  const std::vector<TGroupMember> m{member({100, 0, 50, 40}), member({0, 0, 80, 60})};
  std::vector<TFloatRect> r = AlignGroup(m, tglamMaxWidth);
  expectRectNear(r[0], {115, 0, 35, 40}, "mirrored, widened");
  r = AlignGroup(m, tglamMinWidth);
  expectRectNear(r[1], {15, 0, 65, 60}, "narrowed");
  const std::vector<TGroupMember> v{member({0, 60, 10, 0}), member({20, 0, 30, 100})};
  r = AlignGroup(v, tglamMaxHeight);
  expectRectNear(r[0], {0, 80, 10, -20}, "upside down, taller");
}

TEST(ManipGroup, HitTestOverMembers) {
  const std::vector<TGroupHitMember> m{{FrameCorners({0, 0, 100, 50}, 0)}, {FrameCorners({200, 0, 300, 50}, 30)}};
  const std::array<float, 4> halves{4, 4, 4, 4};
  EXPECT_EQ(HitTestGroup(m, halves, kAllTransformGroupLayerHandles, 50, 25).State, tgldsMove);
  EXPECT_EQ(HitTestGroup(m, halves, kAllTransformGroupLayerHandles, 250, 25).Member, 1);
  EXPECT_EQ(HitTestGroup(m, halves, kAllTransformGroupLayerHandles, 150, 25).State, tgldsNone);
  const TGroupHit corner = HitTestGroup(m, halves, kAllTransformGroupLayerHandles, 101, 51);
  EXPECT_EQ(corner.State, tgldsSizeBR);
  EXPECT_EQ(corner.Cursor, TManipCursor::GroupMove);
  // Without the corner bit only the inside counts.
  EXPECT_EQ(HitTestGroup(m, halves, kAllTransformGroupLayerHandles & ~tglhBRCorner, 101, 51).State, tgldsNone);
}

TEST(ManipGrid, StepsStretchWholeCellsAndNeverDivideByZero) {
  const std::optional<TGridSteps> square = GridSteps(200, 200, 10);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->CountX, 10);
  EXPECT_FLOAT_EQ(square->StepX, 20);
  // A long thin page: the short side is under one cell and still gets one.
  const std::optional<TGridSteps> thin = GridSteps(1000, 10, 10);
  ASSERT_TRUE(thin);
  EXPECT_EQ(thin->CountY, 1);
  EXPECT_FLOAT_EQ(thin->StepY, 10);
  const TFloatRect r = GridAlign({13, 2, 63, 7}, true, {1000, 10}, 10, 0.1f);
  EXPECT_TRUE(std::isfinite(r.Left + r.Top + r.Right + r.Bottom));
  // No grid: empty page, no size.
  EXPECT_FALSE(GridSteps(0, 100, 10));
  EXPECT_FALSE(GridSteps(100, 100, 0));
  expectRectNear(GridAlign({13, 2, 63, 7}, true, {100, 100}, 0, 0.1f), {13, 2, 63, 7}, "no grid");
}

TEST(ManipGrid, EdgesPullOntoTheLines) {
  // 200 x 200, 10 %: cells of 20, pull 2.
  expectRectNear(GridAlign({21, 39, 61, 79}, true, {200, 200}, 10, 0.1f), {20, 40, 60, 80}, "move keeps the size");
  expectRectNear(GridAlign({21, 39, 57, 77}, false, {200, 200}, 10, 0.1f), {20, 40, 57, 77}, "resize: edges only");
  expectRectNear(GridAlign({25, 45, 55, 75}, true, {200, 200}, 10, 0.1f), {25, 45, 55, 75}, "too far");
  const std::vector<TGridLine> lines = GridLines(10, 100, 20, 2);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[0].Major);
  EXPECT_FALSE(lines[1].Major);
  EXPECT_TRUE(lines[4].Major);
  EXPECT_TRUE(GridLines(0, 100, 0, 2).empty());
}

TEST(ManipSubMove, CroppedPhotoOffsetAndItsLimits) {
  const struct {
    TFloatRect crop;
    bool cropped;
  } cases[] = {{{0, 0, 1, 1}, false},
               {{0.005f, 0, 0.995f, 1}, false},
               {{0.01f, 0, 1, 1}, true},
               {{0, 0, 0.99f, 1}, true},
               {{0, 0.2f, 1, 0.8f}, true}};
  for (const auto& c : cases) EXPECT_EQ(IsPhotoCropped(c.crop), c.cropped) << c.crop.Left << " " << c.crop.Right;

  // Half the photo's width shows in a 200-unit frame: 10 units move the picture by 2.5 %.
  const TFloatRect crop{0.25f, 0, 0.75f, 1};
  expectPointNear(SubMoveOffsetAfterStep({0, 0}, {10, 4}, crop, {0, 0, 200, 100}), {2.5f, 4}, "step");
  expectPointNear(SubMoveOffsetAfterStep({1, 1}, {10, 4}, crop, {0, 0, 0, 0}), {1, 1}, "degenerate frame");
  // The picture must still cover the frame: X within [-25, 25], Y within [0, 0].
  expectPointNear(ClampSubMoveOffset({40, 5}, crop), {25, 0}, "clamped high");
  expectPointNear(ClampSubMoveOffset({-40, -5}, crop), {-25, 0}, "clamped low");
}

// The alpha window of layer hit testing: within 10 pixels of an opaque pixel hits, 11 does not.
TEST(ManipAlphaHit, WindowAroundThePoint) {
  QImage picture(100, 100, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  picture.setPixel(50, 50, qRgba(255, 0, 0, 255));
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{50, 50, true}, {60, 50, true}, {40, 60, true}, {61, 50, false}, {50, 39, false}, {0, 0, false}};
  for (const auto& c : cases) EXPECT_EQ(AlphaWindowHit(picture, c.x, c.y, 10, 0), c.hit) << c.x << "," << c.y;
  // Pixels outside the picture read as the outer colour.
  EXPECT_FALSE(AlphaWindowHit(picture, 2, 2, 10, 0x00FFFFFF));
  EXPECT_TRUE(AlphaWindowHit(picture, 2, 2, 10, 0xFF000000));
  EXPECT_FALSE(AlphaWindowHit(QImage(), 2, 2, 10, 0));
  // The band test looks only inside its rectangle.
  EXPECT_TRUE(AnyOpaquePixel(picture, QRect(45, 45, 10, 10)));
  EXPECT_FALSE(AnyOpaquePixel(picture, QRect(0, 0, 50, 50)));
  EXPECT_FALSE(AnyOpaquePixel(picture, QRect(200, 200, 10, 10)));
  // An opaque format is opaque everywhere.
  QImage rgb(10, 10, QImage::Format_RGB32);
  EXPECT_TRUE(AnyOpaquePixel(rgb, QRect(2, 2, 1, 1)));
}
