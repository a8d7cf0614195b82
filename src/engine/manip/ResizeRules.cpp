/*
 * Turns one drag step of the single-layer manipulator into a new frame, then keeps that frame
 * within limits. ApplyResize picks the effective mode with EffectiveDragMode and passes the
 * rectangle to one of four file-local resize functions, which move edges by the step's delta. The
 * free modes also name the opposite handle that stays put. KeepMinimumSize and
 * EnlargeToMinimumSize hold a minimum extent, and ConfineToPage and ConfinePointer keep the frame
 * and the pointer on the page. Every function here is a free function without state: it takes
 * rectangles and points and returns new ones.
 */
#include "engine/manip/ResizeRules.h"

#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"

namespace larime {

namespace {

// Slack in page units that InsidePage allows beyond each page edge, so float rounding on a frame
// lying exactly on an edge does not count as leaving the page.
constexpr float kPageTolerance = 0.001f;
// Control pixels that ConfinePointer leaves between the pointer and the previous pointer when it
// snaps a returning pointer to a frame edge.
constexpr float kPointerReturn = 10.0f;

// True only for the four corner states; sides, moves and every other state give false, which
// EffectiveDragMode relies on to split the mixed mode.
bool isCorner(TGR32_TransformLayerDragState s) {
  return s == tldsSizeTL || s == tldsSizeTR || s == tldsSizeBL || s == tldsSizeBR;
}

// Free mode: only the dragged edges move.
void resizeFree(TFloatRect& r, TGR32_TransformLayerDragState s, float dx, float dy) {
  switch (s) {
    case tldsSizeL:
      r.Left += dx;
      break;
    case tldsSizeT:
      r.Top += dy;
      break;
    case tldsSizeR:
      r.Right += dx;
      break;
    case tldsSizeB:
      r.Bottom += dy;
      break;
    case tldsSizeTL:
      r.Left += dx, r.Top += dy;
      break;
    case tldsSizeTR:
      r.Top += dy, r.Right += dx;
      break;
    case tldsSizeBL:
      r.Left += dx, r.Bottom += dy;
      break;
    case tldsSizeBR:
      r.Right += dx, r.Bottom += dy;
      break;
    default:
      break;
  }
}

// Free-proportional: a side drags the other axis symmetrically; a corner follows the larger side.
void resizeFreeProportion(TFloatRect& r, TGR32_TransformLayerDragState s, float dx, float dy, float e, float f,
                          bool wMajor) {
  switch (s) {
    case tldsSizeL:
      // Example on a 200 x 100 frame (Proportion (2, 0.5)) dragged left by dx = 20: f = 10, so
      // Left moves 20 and Top and Bottom each move inward 5, giving 180 x 90 and keeping the 2 : 1
      // ratio.
      r.Left += dx, r.Top += f / 2, r.Bottom -= f / 2;
      break;
    case tldsSizeT:
      r.Top += dy, r.Left += e / 2, r.Right -= e / 2;
      break;
    case tldsSizeR:
      r.Right += dx, r.Top -= f / 2, r.Bottom += f / 2;
      break;
    case tldsSizeB:
      r.Bottom += dy, r.Left -= e / 2, r.Right += e / 2;
      break;
    case tldsSizeTL:
      // The larger side carries the pointer's delta and the other side is derived from it: with
      // wMajor the horizontal move dx sets the vertical one f, otherwise dy sets e. For example,
      // TR on 200 x 100 with dx = 20 gives Right + 20 and Top - 10, which is 220 x 110.
      if (wMajor)
        r.Left += dx, r.Top += f;
      else
        r.Left += e, r.Top += dy;
      break;
    case tldsSizeTR:
      if (wMajor)
        r.Right += dx, r.Top -= f;
      else
        r.Right -= e, r.Top += dy;
      break;
    case tldsSizeBL:
      if (wMajor)
        r.Left += dx, r.Bottom -= f;
      else
        r.Left -= e, r.Bottom += dy;
      break;
    case tldsSizeBR:
      if (wMajor)
        r.Right += dx, r.Bottom += f;
      else
        r.Right += e, r.Bottom += dy;
      break;
    default:
      break;
  }
}

// Centred: the opposite edges move the other way.
void resizeCenter(TFloatRect& r, TGR32_TransformLayerDragState s, float dx, float dy) {
  switch (s) {
    case tldsSizeL:
      // The opposite edge moves by the same amount the other way, so the centre stays: dragging L
      // by dx = 10 on a frame 0..200 gives 10..190.
      r.Left += dx, r.Right -= dx;
      break;
    case tldsSizeT:
      r.Top += dy, r.Bottom -= dy;
      break;
    case tldsSizeR:
      r.Left -= dx, r.Right += dx;
      break;
    case tldsSizeB:
      r.Top -= dy, r.Bottom += dy;
      break;
    case tldsSizeTL:
      r.Left += dx, r.Top += dy, r.Right -= dx, r.Bottom -= dy;
      break;
    case tldsSizeTR:
      r.Left -= dx, r.Top += dy, r.Right += dx, r.Bottom -= dy;
      break;
    case tldsSizeBL:
      r.Left += dx, r.Top -= dy, r.Right -= dx, r.Bottom += dy;
      break;
    case tldsSizeBR:
      r.Left -= dx, r.Top -= dy, r.Right += dx, r.Bottom += dy;
      break;
    default:
      break;
  }
}

// Centred and proportional at once: both axes change symmetrically about the centre. horizontal
// drives with dx and derives f for the vertical axis, and vertical drives with dy and derives e.
// The sign factors make right and bottom handles give the same inward or outward change as left
// and top. Example on 200 x 100 dragging L by dx = 10: width 180, f = 5, height 90.
void resizeCenterProportion(TFloatRect& r, TGR32_TransformLayerDragState s, float dx, float dy, float e, float f,
                            bool wMajor) {
  const auto horizontal = [&](float sx, float sf) {  // left/right by dx, top/bottom by f
    r.Left += sx * dx, r.Right -= sx * dx, r.Top += sf * f, r.Bottom -= sf * f;
  };
  const auto vertical = [&](float se, float sy) {  // left/right by e, top/bottom by dy
    r.Left += se * e, r.Right -= se * e, r.Top += sy * dy, r.Bottom -= sy * dy;
  };
  switch (s) {
    case tldsSizeL:
      horizontal(1, 1);
      break;
    case tldsSizeT:
      vertical(1, 1);
      break;
    case tldsSizeR:
      horizontal(-1, -1);
      break;
    case tldsSizeB:
      vertical(-1, -1);
      break;
    case tldsSizeTL:
      // Corners use the larger side as the driver, as in the free-proportional table; the sign
      // comes from whichever edge of the corner carries the drive.
      wMajor ? horizontal(1, 1) : vertical(1, 1);
      break;
    case tldsSizeTR:
      wMajor ? horizontal(-1, -1) : vertical(1, 1);
      break;
    case tldsSizeBL:
      wMajor ? horizontal(1, 1) : vertical(-1, -1);
      break;
    case tldsSizeBR:
      wMajor ? horizontal(-1, -1) : vertical(-1, -1);
      break;
    default:
      break;
  }
}

// The handle across the frame from the dragged one, which free and free-proportional resizes leave
// in place; nothing for states that are not resize handles.
std::optional<TFrameHandle> opposite(TGR32_TransformLayerDragState s) {
  switch (s) {
    case tldsSizeL:
      return TFrameHandle::R;
    case tldsSizeT:
      return TFrameHandle::B;
    case tldsSizeR:
      return TFrameHandle::L;
    case tldsSizeB:
      return TFrameHandle::T;
    case tldsSizeTL:
      return TFrameHandle::BR;
    case tldsSizeTR:
      return TFrameHandle::BL;
    case tldsSizeBL:
      return TFrameHandle::TR;
    case tldsSizeBR:
      return TFrameHandle::TL;
    default:
      return std::nullopt;
  }
}

// Three-way sign with 0 for zero, so KeepMinimumSize can tell a zero extent apart from either
// direction.
int sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

// Rotates the pointer's delta by the negated frame angle, undoing the frame's turn so the resize
// functions can work on unturned edges.
TFloatPoint LocalDelta(TFloatPoint Delta, float Angle) { return RotatePoint(Delta, -Angle); }

// Example: a 200 x 100 frame gives (2, 0.5); the first element turns a vertical move into a
// horizontal one and the second does the reverse.
std::optional<TFloatPoint> ProportionOf(const TFloatRect& R) {
  const float w = R.width(), h = R.height();
  // A zero side would divide by zero, so no proportion is returned.
  if (w == 0 || h == 0) return std::nullopt;
  return TFloatPoint{w / h, h / w};
}

// Maps each resize handle to its code; any other state, such as a move, gives 0, which ApplyResize
// and ConfineToPage read as no resize.
int EdgeCodeOf(TGR32_TransformLayerDragState State) {
  switch (State) {
    case tldsSizeL:
      return 1;
    case tldsSizeT:
      return 2;
    case tldsSizeR:
      return 3;
    case tldsSizeB:
      return 4;
    case tldsSizeTL:
      return 5;
    case tldsSizeTR:
      return 6;
    case tldsSizeBL:
      return 7;
    case tldsSizeBR:
      return 8;
    default:
      return 0;
  }
}

TGR32_TransformLayerDragMode EffectiveDragMode(TGR32_TransformLayerDragMode Mode, TGR32_TransformLayerDragState State) {
  // Sides in the mixed mode resize centred and corners centred-proportional; every other mode
  // passes through unchanged whatever the state.
  if (Mode == tldmMixed) return isCorner(State) ? tldmCenterProportion : tldmCenter;
  return Mode;
}

bool IsProportionalMode(TGR32_TransformLayerDragMode Mode, TGR32_TransformLayerDragState State) {
  const TGR32_TransformLayerDragMode m = EffectiveDragMode(Mode, State);
  return m == tldmFreeProportion || m == tldmCenterProportion;
}

TResizeStep ApplyResize(const TFloatRect& R, TGR32_TransformLayerDragState State, TGR32_TransformLayerDragMode Mode,
                        TFloatPoint Delta, TFloatPoint Proportion) {
  // The step starts as the unchanged rectangle, so a state with no edge code returns R as it came,
  // with nothing aligned.
  TResizeStep step{R, EdgeCodeOf(State), std::nullopt};
  if (step.EdgeCode == 0) return step;
  const float dx = Delta.X, dy = Delta.Y;
  // Cross-axis moves: e is dy turned into a horizontal distance by the w / h ratio, and f is dx
  // turned into a vertical one by h / w.
  const float e = dy * Proportion.X, f = dx * Proportion.Y;
  // Decides which side drives a proportional corner, measured on the rectangle before the step;
  // abs keeps a mirrored frame, whose width or height is negative, comparable.
  const bool wMajor = std::abs(R.width()) >= std::abs(R.height());
  switch (EffectiveDragMode(Mode, State)) {
    case tldmFree:
      resizeFree(step.Rect, State, dx, dy);
      step.Aligned = opposite(State);
      break;
    case tldmFreeProportion:
      resizeFreeProportion(step.Rect, State, dx, dy, e, f, wMajor);
      step.Aligned = opposite(State);
      break;
    // The centred modes leave Aligned empty, because the centre, not a handle, holds still.
    case tldmCenter:
      resizeCenter(step.Rect, State, dx, dy);
      break;
    case tldmCenterProportion:
      resizeCenterProportion(step.Rect, State, dx, dy, e, f, wMajor);
      break;
    default:
      break;
  }
  return step;
}

// Rejects, axis by axis, a step that would make the frame too small or flip it.
TFloatRect KeepMinimumSize(const TFloatRect& Frame, const TFloatRect& R, TFloatPoint MinSize, bool Proportional) {
  const auto tooSmall = [](float frameExtent, float extent, float minimum) {
    // A minimum of 0, below 0 or NaN fails this test, so that axis is never too small.
    if (!(minimum > 0)) return false;
    // Crossing over (a change of sign) counts as too small: the minimum keeps the edges apart.
    const int frameSign = frameExtent < 0 ? -1 : 1;
    return std::abs(extent) < minimum || sign(extent) != frameSign;
  };
  const bool x = tooSmall(Frame.width(), R.width(), MinSize.X);
  const bool y = tooSmall(Frame.height(), R.height(), MinSize.Y);
  // In proportional modes one failing axis restores the whole frame, since restoring only one axis
  // would break the ratio.
  if (Proportional && (x || y)) return Frame;
  TFloatRect result = R;
  if (x) result.Left = Frame.Left, result.Right = Frame.Right;
  if (y) result.Top = Frame.Top, result.Bottom = Frame.Bottom;
  return result;
}

TFloatRect EnlargeToMinimumSize(const TFloatRect& R, TFloatPoint MinSize) {
  const float w = std::abs(R.width()), h = std::abs(R.height());
  const bool below = (MinSize.X > 0 && w < MinSize.X) || (MinSize.Y > 0 && h < MinSize.Y);
  if (!below) return R;
  // Fallback when a side is 0: each side is simply raised to its own minimum, since a zero side
  // has no ratio to keep.
  float nw = std::max(w, MinSize.X), nh = std::max(h, MinSize.Y);
  if (w > 0 && h > 0) {
    // The scale factor is the larger of the ratios each positive minimum needs, and both sides
    // grow by it. Example: 20 x 10 with minimum (30, 30) gives k = max(1.5, 3) = 3, so the result
    // is 60 x 30.
    const float k = std::max(MinSize.X > 0 ? MinSize.X / w : 0.0f, MinSize.Y > 0 ? MinSize.Y / h : 0.0f);
    nw = w * std::max(k, 1.0f), nh = h * std::max(k, 1.0f);
  }
  const TFloatPoint c = R.center();
  // The edges are rebuilt about the old centre with the old signs, so a mirrored frame stays
  // mirrored.
  const float sx = R.width() < 0 ? -1.0f : 1.0f, sy = R.height() < 0 ? -1.0f : 1.0f;
  return {c.X - sx * nw / 2, c.Y - sy * nh / 2, c.X + sx * nw / 2, c.Y + sy * nh / 2};
}

TFloatRect Normalized(const TFloatRect& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};
}

// Normalising first lets a mirrored rectangle be tested by its real extent.
bool InsidePage(const TFloatRect& R, TFloatPoint PageSize) {
  const TFloatRect n = Normalized(R);
  return n.Left >= -kPageTolerance && n.Top >= -kPageTolerance && n.Right <= PageSize.X + kPageTolerance &&
         n.Bottom <= PageSize.Y + kPageTolerance;
}

TFloatRect ClipToPage(const TFloatRect& R, TFloatPoint PageSize) {
  // Each edge is clamped into 0..page size on its own; max with 0 keeps the clamp bounds in order
  // for a zero or negative page size. Edges are not swapped, so a mirrored rectangle keeps its
  // orientation or collapses.
  const auto clip = [](float v, float high) { return std::clamp(v, 0.0f, std::max(high, 0.0f)); };
  return {clip(R.Left, PageSize.X), clip(R.Top, PageSize.Y), clip(R.Right, PageSize.X), clip(R.Bottom, PageSize.Y)};
}

TPageConfinement ConfineToPage(const TFloatRect& Frame, const TFloatRect& R, TGR32_TransformLayerDragState State,
                               TGR32_TransformLayerDragMode Mode, TFloatPoint PageSize) {
  // An R already on the page passes through with Changed false; every other path reports Changed
  // true, even when the result equals R.
  if (InsidePage(R, PageSize)) return {R, false};
  // For a move only the shift of R from Frame counts: R.Left - Frame.Left and R.Top - Frame.Top
  // are applied to Frame, so the size never changes.
  if (State == tldsMove) {
    const TFloatRect n = Normalized(Frame);
    // A positive shift is capped by the room after the frame and a negative one by the room before
    // it. Room below 0 counts as 0, so a frame already past an edge cannot go further out but can
    // come back. Example: frame 10..110 on a page 200 wide, moved by 150, goes only 90.
    const auto limit = [](float shift, float spaceBefore, float spaceAfter) {
      if (shift > 0) return std::min(shift, std::max(spaceAfter, 0.0f));
      if (shift < 0) return std::max(shift, -std::max(spaceBefore, 0.0f));
      return shift;
    };
    const float dx = limit(R.Left - Frame.Left, n.Left, PageSize.X - n.Right);
    const float dy = limit(R.Top - Frame.Top, n.Top, PageSize.Y - n.Bottom);
    return {{Frame.Left + dx, Frame.Top + dy, Frame.Right + dx, Frame.Bottom + dy}, true};
  }
  // A free-proportional resize that would leave the page is refused whole, since clipping one edge
  // would break the ratio.
  if (EdgeCodeOf(State) != 0 && Mode == tldmFreeProportion) return {Frame, true};
  // The remaining cases, including centred resizes and states without an edge code, are clipped
  // edge by edge.
  return {ClipToPage(R, PageSize), true};
}

TPointerConfinement ConfinePointer(TFloatPoint Pointer, TFloatPoint MouseShift, TGR32_TransformLayerDragMode Mode,
                                   const TFloatRect& PageOnControl, const TFloatRect& FrameOnControl) {
  TPointerConfinement out{Pointer, MouseShift};
  if (Mode == tldmFree) {
    // Both positions are held inside the page: the dragged edge follows the pointer up to the
    // page's edge in one step however fast the pointer left, and goes no further.
    const TFloatRect page = Normalized(PageOnControl);
    out.Pointer = {std::clamp(Pointer.X, page.Left, page.Right), std::clamp(Pointer.Y, page.Top, page.Bottom)};
    out.MouseShift = {std::clamp(MouseShift.X, page.Left, page.Right), std::clamp(MouseShift.Y, page.Top, page.Bottom)};
  } else if (Mode == tldmFreeProportion) {
    // The frame is normalised so that right and bottom are the larger coordinates even for a
    // mirrored frame.
    const TFloatRect frame = Normalized(FrameOnControl);
    const TFloatPoint was = MouseShift;
    // Here the pointer is right of the frame and moving left, since it is now left of the previous
    // pointer. It jumps to the right edge and the previous pointer goes 10 pixels further right,
    // so their difference points 10 pixels back into the frame. The next three tests do the same
    // for the left, bottom and top edges.
    if (Pointer.X > frame.Right && Pointer.X < was.X)
      out.Pointer.X = frame.Right, out.MouseShift.X = frame.Right + kPointerReturn;
    if (Pointer.X < frame.Left && Pointer.X > was.X)
      out.Pointer.X = frame.Left, out.MouseShift.X = frame.Left - kPointerReturn;
    if (Pointer.Y > frame.Bottom && Pointer.Y < was.Y)
      out.Pointer.Y = frame.Bottom, out.MouseShift.Y = frame.Bottom + kPointerReturn;
    if (Pointer.Y < frame.Top && Pointer.Y > was.Y)
      out.Pointer.Y = frame.Top, out.MouseShift.Y = frame.Top - kPointerReturn;
  }
  // Other modes return both points unchanged.
  return out;
}

}  // namespace larime
