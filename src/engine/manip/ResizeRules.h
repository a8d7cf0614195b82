#pragma once
// How a drag step changes the frame of the single-layer manipulator: the resize table of every
// drag mode and handle, the minimum size, and the confinement of frame and pointer to the page.
// All rectangles are location rectangles in page units; deltas are page units in the frame's own
// (unturned) axes unless named otherwise.
#include <optional>

#include "engine/EngineTypes.h"
#include "engine/manip/FrameLayout.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

// The pointer's delta turned clockwise by the frame's angle: the delta in the frame's own axes.
TFloatPoint LocalDelta(TFloatPoint Delta, float Angle);

// (width / height, height / width); nothing when either side is 0.
std::optional<TFloatPoint> ProportionOf(const TFloatRect& R);

// Edge codes of a resize step: 1 to 8 for L, T, R, B, TL, TR, BL, BR (0 for other states).
int EdgeCodeOf(TGR32_TransformLayerDragState State);

struct TResizeStep {
  TFloatRect Rect;
  int EdgeCode = 0;
  // The handle that stays where it was on screen (free and free-proportional modes).
  std::optional<TFrameHandle> Aligned;
};
// The resize table. Proportion is (w / h, h / w) of the frame; the proportional rules move the
// other axis by e = dy * Proportion.X or f = dx * Proportion.Y; corners follow the larger side.
TResizeStep ApplyResize(const TFloatRect& R, TGR32_TransformLayerDragState State, TGR32_TransformLayerDragMode Mode,
                        TFloatPoint Delta, TFloatPoint Proportion);
// The mode that applies to a handle: mixed means centred for sides and centred-proportional for
// corners.
TGR32_TransformLayerDragMode EffectiveDragMode(TGR32_TransformLayerDragMode Mode, TGR32_TransformLayerDragState State);
bool IsProportionalMode(TGR32_TransformLayerDragMode Mode, TGR32_TransformLayerDragState State);

// The minimum size of a resize (when flipping is not allowed): an axis whose new extent falls below
// the minimum, or crosses over to the other sign, keeps the frame's edges on that axis. In a
// proportional mode both axes go back together, so the ratio is kept. A minimum of 0 or less on
// an axis is no minimum.
TFloatRect KeepMinimumSize(const TFloatRect& Frame, const TFloatRect& R, TFloatPoint MinSize, bool Proportional);
// The layer's own resize rule: a size below the minimum is enlarged about the centre, keeping the
// aspect ratio and the mirroring signs, until both sides reach it.
TFloatRect EnlargeToMinimumSize(const TFloatRect& R, TFloatPoint MinSize);

// Inside (0, 0, W, H) with a tolerance of 0.001.
bool InsidePage(const TFloatRect& R, TFloatPoint PageSize);
// Both edges of each axis in increasing order.
TFloatRect Normalized(const TFloatRect& R);
TFloatRect ClipToPage(const TFloatRect& R, TFloatPoint PageSize);

struct TPageConfinement {
  TFloatRect Rect;
  bool Changed = false;
};
// When the layer may not leave the page and R does: a move is shortened so the frame stays inside
// (a frame already reaching outside cannot go further out); a resize in the free-proportional
// mode is refused (the frame comes back); other resizes and other states are clipped to the page.
TPageConfinement ConfineToPage(const TFloatRect& Frame, const TFloatRect& R, TGR32_TransformLayerDragState State,
                               TGR32_TransformLayerDragMode Mode, TFloatPoint PageSize);

struct TPointerConfinement {
  TFloatPoint Pointer;
  TFloatPoint MouseShift;
};
// Pointer confinement of a resize while the layer may not leave the page (control pixels). Free
// mode: the pointer and the previous pointer are both held inside the page, so the dragged edge
// reaches the page's edge in one step and stops there. Free-proportional mode: a pointer beyond one of the frame's
// edges that moves back towards it is put on that edge and the previous pointer 10 pixels beyond it, so the frame
// follows at once.
TPointerConfinement ConfinePointer(TFloatPoint Pointer, TFloatPoint MouseShift, TGR32_TransformLayerDragMode Mode,
                                   const TFloatRect& PageOnControl, const TFloatRect& FrameOnControl);

}  // namespace larime
