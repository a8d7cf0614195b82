/*
 * Decides which drag of the single-layer frame a press at one control pixel would start.
 * InHandleSquare tests the pixel against a handle point rounded to whole pixels. HandleHitHalfSize
 * sizes that square from the picture. HitTestFrame runs the rules in a fixed order, each later hit
 * overwriting the state, and then maps the final state to a cursor.
 */
#include "engine/manip/FrameHitTest.h"

#include <algorithm>

#include "base/Numbers.h"
#include "engine/manip/AngleRules.h"

namespace larime {

bool InHandleSquare(TFloatPoint Handle, float HalfSize, int X, int Y) {
  // Rounding half to even puts a handle at 10.5 on 10, so with HalfSize 4 the pixels 6 through 13
  // hit and 14 does not.
  const double cx = double(roundHalfEven(Handle.X)), cy = double(roundHalfEven(Handle.Y));
  return cx - HalfSize <= X && X < cx + HalfSize && cy - HalfSize <= Y && Y < cy + HalfSize;
}

float HandleHitHalfSize(int PictureWidth, int PictureHeight, float Factor) {
  if (PictureWidth <= 0 || PictureHeight <= 0) return kHandleHitWithoutPicture;
  // For example, an 800 by 600 picture with Factor 0.01 gives a half size of 8.
  return float(std::max(PictureWidth, PictureHeight)) * Factor;
}

TFrameHit HitTestFrame(const TFrameHitInput& In, int X, int Y) {
  const auto hit = [&](TFrameHandle h) { return InHandleSquare(In.Layout[h], In.HalfSizes[size_t(h)], X, Y); };
  TGR32_TransformLayerDragState state = tldsNone;
  if ((In.Handles & tlhRotate) && hit(TFrameHandle::Rotate)) state = tldsRotate;
  if ((In.Handles & tlhSubMove) && In.SubMoveAvailable && hit(TFrameHandle::Center)) state = tldsSubMove;
  // The inside of the frame overrides a rotate hit, but not a sub-move hit, so the centre handle
  // stays usable inside the frame.
  if (state != tldsSubMove && PointInQuad(In.Layout.Corners(), {float(X), float(Y)})) state = tldsMove;
  static constexpr struct {
    TGR32_TransformLayerHandle bit;
    TFrameHandle handle;
    TGR32_TransformLayerDragState state;
  } kSizing[] = {{tlhTopSide, TFrameHandle::T, tldsSizeT},    {tlhTLCorner, TFrameHandle::TL, tldsSizeTL},
                 {tlhLeftSide, TFrameHandle::L, tldsSizeL},   {tlhBLCorner, TFrameHandle::BL, tldsSizeBL},
                 {tlhBottomSide, TFrameHandle::B, tldsSizeB}, {tlhBRCorner, TFrameHandle::BR, tldsSizeBR},
                 {tlhRightSide, TFrameHandle::R, tldsSizeR},  {tlhTRCorner, TFrameHandle::TR, tldsSizeTR}};
  // Every enabled sizing handle whose square holds the pixel overwrites the state, so where
  // squares overlap the later table entry wins, for example top-right over right.
  for (const auto& s : kSizing)
    if ((In.Handles & s.bit) && hit(s.handle)) state = s.state;

  TFrameHit result{state, TManipCursor::Default};
  switch (state) {
    case tldsNone:
      break;
    case tldsRotate:
      result.Cursor = TManipCursor::Rotate;
      break;
    case tldsSubMove:
      result.Cursor = TManipCursor::HandPoint;
      break;
    case tldsMove:
      result.Cursor = TManipCursor::Move;
      break;
    default:
      // All remaining states are sizing states, and their cursor is turned with the frame by
      // In.Angle.
      result.Cursor = SizingCursor(In.Angle, state);
      break;
  }
  return result;
}

}  // namespace larime
