/*
 * Works on group members, each described by an unturned location and the box around its turned
 * shape. UnionOfBounds gives the group box that GroupCenteringShift centres and that AlignGroup's
 * edge modes align to. The size modes use the absolute widths and heights of the locations
 * instead. HitTestGroup checks the members' control-pixel corners with the frame's handle-square
 * test.
 */
#include "engine/manip/GroupRules.h"

#include <algorithm>
#include <cmath>

#include "engine/manip/FrameHitTest.h"
#include "engine/manip/FrameLayout.h"

namespace larime {

TFloatRect UnionOfBounds(std::span<const TGroupMember> Members) {
  if (Members.empty()) return {};
  // Seeding from the first member and then visiting it again in the loop leaves the result
  // unchanged; an empty list returns a default rectangle.
  TFloatRect u = Members.front().Bounds;
  for (const TGroupMember& m : Members) {
    u.Left = std::min(u.Left, m.Bounds.Left);
    u.Top = std::min(u.Top, m.Bounds.Top);
    u.Right = std::max(u.Right, m.Bounds.Right);
    u.Bottom = std::max(u.Bottom, m.Bounds.Bottom);
  }
  return u;
}

TFloatPoint GroupCenteringShift(std::span<const TGroupMember> Members, TFloatPoint PageSize,
                                TGR32_TransformGroupLayerCenteredMode Mode) {
  if (Members.empty()) return {0, 0};
  const TFloatRect u = UnionOfBounds(Members);
  // For a page 200 wide and a union spanning 20 to 60, the centre is 40, so dx is 60.
  const float dx = PageSize.X / 2 - (u.Left + (u.Right - u.Left) / 2);
  const float dy = PageSize.Y / 2 - (u.Top + (u.Bottom - u.Top) / 2);
  switch (Mode) {
    case tglcmVertical:
      return {0, dy};
    case tglcmHorizontal:
      return {dx, 0};
    case tglcmAbsolute:
      break;
  }
  return {dx, dy};
}

std::vector<TFloatRect> AlignGroup(std::span<const TGroupMember> Members, TGR32_TransformGroupLayerAlignedMode Mode) {
  std::vector<TFloatRect> out;
  if (Members.empty()) return out;
  const TFloatRect u = UnionOfBounds(Members);
  // Absolute values let mirrored members compare by size alone.
  float minW = std::abs(Members.front().Location.width()), maxW = minW;
  float minH = std::abs(Members.front().Location.height()), maxH = minH;
  for (const TGroupMember& m : Members) {
    minW = std::min(minW, std::abs(m.Location.width()));
    maxW = std::max(maxW, std::abs(m.Location.width()));
    minH = std::min(minH, std::abs(m.Location.height()));
    maxH = std::max(maxH, std::abs(m.Location.height()));
  }
  const auto shifted = [](TFloatRect r, float dx, float dy) {
    return TFloatRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
  };
  // The mirroring sign stays: a mirrored member keeps Left > Right (or Top > Bottom).
  const auto withWidth = [](TFloatRect r, float w) {
    // For a mirrored Left 100, Right 40 (width -60) set to w 80: c is 70 and half is -40, giving
    // Left 110 and Right 30, still mirrored.
    const float c = (r.Left + r.Right) / 2, half = (r.width() < 0 ? -w : w) / 2;
    r.Left = c - half, r.Right = c + half;
    return r;
  };
  const auto withHeight = [](TFloatRect r, float h) {
    const float c = (r.Top + r.Bottom) / 2, half = (r.height() < 0 ? -h : h) / 2;
    r.Top = c - half, r.Bottom = c + half;
    return r;
  };
  for (const TGroupMember& m : Members) {
    const TFloatRect& r = m.Location;
    switch (Mode) {
      case tglamLeft:
        // A shift moves the turned box by the same amount. For a union left of 10 and a member box
        // left of 30, the location moves by -20.
        out.push_back(shifted(r, u.Left - m.Bounds.Left, 0));
        break;
      case tglamTop:
        out.push_back(shifted(r, 0, u.Top - m.Bounds.Top));
        break;
      case tglamRight:
        out.push_back(shifted(r, u.Right - m.Bounds.Right, 0));
        break;
      case tglamBottom:
        out.push_back(shifted(r, 0, u.Bottom - m.Bounds.Bottom));
        break;
      case tglamMinWidth:
        out.push_back(withWidth(r, minW));
        break;
      case tglamMaxWidth:
        out.push_back(withWidth(r, maxW));
        break;
      case tglamMinHeight:
        out.push_back(withHeight(r, minH));
        break;
      case tglamMaxHeight:
        out.push_back(withHeight(r, maxH));
        break;
    }
  }
  return out;
}

TGroupHit HitTestGroup(std::span<const TGroupHitMember> Members, const std::array<float, 4>& CornerHalfSizes,
                       TGR32_TransformGroupLayerHandles Handles, int X, int Y) {
  static constexpr struct {
    TGR32_TransformGroupLayerHandle bit;
    int corner;
    TGR32_TransformGroupLayerDragState state;
  } kCorners[] = {{tglhTLCorner, 0, tgldsSizeTL},
                  {tglhTRCorner, 1, tgldsSizeTR},
                  {tglhBRCorner, 2, tgldsSizeBR},
                  {tglhBLCorner, 3, tgldsSizeBL}};
  // Members are tried in list order, and the first with any hit returns, so later members are
  // never reached at that pixel.
  for (int i = 0; i < int(Members.size()); ++i) {
    const TQuad& q = Members[size_t(i)].Corners;
    TGroupHit hit;
    if (PointInQuad(q, {float(X), float(Y)})) hit = {tgldsMove, TManipCursor::GroupMove, i};
    for (const auto& c : kCorners)
      if ((Handles & c.bit) && InHandleSquare(q[size_t(c.corner)], CornerHalfSizes[size_t(c.corner)], X, Y))
        hit = {c.state, TManipCursor::GroupMove, i};
    // A default TGroupHit has state tgldsNone, so a miss on this member moves on to the next.
    if (hit.State != tgldsNone) return hit;
  }
  return {};
}

}  // namespace larime
