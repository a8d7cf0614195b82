/*
 * Maps points of a turned frame from its own unturned coordinates to the page and on to control
 * pixels. FrameLocalToPage turns a local point about the rectangle's centre. FrameHandleLocal,
 * FrameCorners and SnapPoints build on it. LayoutFrameHandles maps every handle and guide end
 * through the view, and KeepHandleFixed uses the same mapping to pin one handle across a resize.
 */
#include "engine/manip/FrameLayout.h"

#include <algorithm>

#include "engine/Geometry.h"

namespace larime {

TFloatPoint FrameLocalToPage(const TFloatRect& Location, float Angle, TFloatPoint Local) {
  const float w = Location.width(), h = Location.height();
  // The point is moved so the centre is the origin, turned, then moved back. For Location
  // 0,0,100,50 at angle 0, local (100,50) becomes (50,25), turns to itself and returns as
  // (100,50). A mirrored rectangle has negative w, yet Left + w/2 is still its centre.
  const TFloatPoint turned = RotatePoint({Local.X - w / 2, Local.Y - h / 2}, Angle);
  return {turned.X + Location.Left + w / 2, turned.Y + Location.Top + h / 2};
}

TFloatPoint FrameHandleLocal(const TFloatRect& Location, TFrameHandle Handle) {
  const float w = Location.width(), h = Location.height();
  switch (Handle) {
    case TFrameHandle::TL:
      return {0, 0};
    case TFrameHandle::TR:
      return {w, 0};
    case TFrameHandle::BR:
      return {w, h};
    case TFrameHandle::BL:
      return {0, h};
    case TFrameHandle::T:
      return {w / 2, 0};
    case TFrameHandle::R:
      return {w, h / 2};
    case TFrameHandle::B:
      return {w / 2, h};
    case TFrameHandle::L:
      return {0, h / 2};
    case TFrameHandle::Center:
    case TFrameHandle::Rotate:
      break;
  }
  // Center and Rotate both fall back to the centre; the rotate handle's real place is set in
  // LayoutFrameHandles.
  return {w / 2, h / 2};
}

TQuad FrameCorners(const TFloatRect& Location, float Angle) {
  const float w = Location.width(), h = Location.height();
  return {FrameLocalToPage(Location, Angle, {0, 0}), FrameLocalToPage(Location, Angle, {w, 0}),
          FrameLocalToPage(Location, Angle, {w, h}), FrameLocalToPage(Location, Angle, {0, h})};
}

std::array<TFloatPoint, 9> SnapPoints(const TQuad& c) {
  return {c[0],
          c[1],
          c[2],
          c[3],
          MidPoint(c[0], c[1]),
          MidPoint(c[1], c[2]),
          MidPoint(c[2], c[3]),
          MidPoint(c[3], c[0]),
          MidPoint(c[0], c[2])};
}

TFloatRect QuadBounds(const TQuad& c) {
  // Seeding with the first corner keeps the box exact without sentinel values.
  TFloatRect box{c[0].X, c[0].Y, c[0].X, c[0].Y};
  for (const TFloatPoint& p : c) {
    box.Left = std::min(box.Left, p.X);
    box.Top = std::min(box.Top, p.Y);
    box.Right = std::max(box.Right, p.X);
    box.Bottom = std::max(box.Bottom, p.Y);
  }
  return box;
}

bool PointInQuad(const TQuad& c, TFloatPoint P) {
  // The quad is split along the TL-BR diagonal, which covers a turned rectangle exactly.
  return PointInTriangle(c[0], c[1], c[2], P) || PointInTriangle(c[0], c[2], c[3], P);
}

TFrameHandleLayout LayoutFrameHandles(const TFloatRect& Location, float Angle, const TViewMapping& View,
                                      float RotateOffset, float GuideLength) {
  const float w = Location.width(), h = Location.height();
  // A mean scale that is zero, negative or NaN falls back to 1, so the divisions below stay
  // finite.
  const float m = View.MeanScale() > 0 ? View.MeanScale() : 1.0f;
  const auto map = [&](TFloatPoint local) { return View.ToControl(FrameLocalToPage(Location, Angle, local)); };
  TFrameHandleLayout layout;
  // This covers every handle before Rotate in enum order: the eight edge and corner handles and
  // Center.
  for (int i = 0; i < int(TFrameHandle::Rotate); ++i)
    layout.Points[size_t(i)] = map(FrameHandleLocal(Location, TFrameHandle(i)));
  const float offset = RotateOffset / m;
  // RotateOffset 20 at mean scale 2 gives 10 page units. Local y -offset lies beyond the Top edge,
  // away from the body. When h is negative the body lies at negative y, so the sign flips to keep
  // the handle outside.
  layout.Points[size_t(TFrameHandle::Rotate)] = map({w / 2, h < 0 ? offset : -offset});
  const float g = GuideLength / m;
  // Each corner gets two guides that continue its edges outward, in GuideStarts order: TL up, TR
  // up, TR right, BR right, BR down, BL down, BL left, TL left.
  const TFloatPoint ends[8] = {{0, -g}, {w, -g}, {w + g, 0}, {w + g, h}, {w, h + g}, {0, h + g}, {-g, h}, {-g, 0}};
  for (int i = 0; i < 8; ++i) layout.GuideEnds[size_t(i)] = map(ends[i]);
  return layout;
}

std::optional<TFrameHandle> HandleOfState(TGR32_TransformLayerDragState State) {
  switch (State) {
    case tldsSizeL:
      return TFrameHandle::L;
    case tldsSizeT:
      return TFrameHandle::T;
    case tldsSizeR:
      return TFrameHandle::R;
    case tldsSizeB:
      return TFrameHandle::B;
    case tldsSizeTL:
      return TFrameHandle::TL;
    case tldsSizeTR:
      return TFrameHandle::TR;
    case tldsSizeBL:
      return TFrameHandle::BL;
    case tldsSizeBR:
      return TFrameHandle::BR;
    default:
      return std::nullopt;
  }
}

TFloatRect KeepHandleFixed(const TFloatRect& Before, const TFloatRect& After, float Angle, TFrameHandle Handle) {
  const TFloatPoint was = FrameLocalToPage(Before, Angle, FrameHandleLocal(Before, Handle));
  const TFloatPoint now = FrameLocalToPage(After, Angle, FrameHandleLocal(After, Handle));
  // This is the page offset between the handle's old and new positions. Adding it to all four
  // edges moves After without resizing it.
  const float dx = was.X - now.X, dy = was.Y - now.Y;
  return {After.Left + dx, After.Top + dy, After.Right + dx, After.Bottom + dy};
}

}  // namespace larime
