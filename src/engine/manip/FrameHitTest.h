#pragma once
// Hit testing of the single-layer manipulator's frame: which drag a press at a control pixel
// starts, and the cursor that shows it.
#include "engine/manip/FrameLayout.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

// Pixels either side of a handle without a picture.
inline constexpr float kHandleHitWithoutPicture = 4.0f;

// A handle square: X and Y within HalfSize of the point rounded to whole pixels (halves to even),
// half-open on the high side.
bool InHandleSquare(TFloatPoint Handle, float HalfSize, int X, int Y);
// Half size of a handle's hit square: the larger side of its current picture times Factor, or the
// fixed size without a picture.
float HandleHitHalfSize(int PictureWidth, int PictureHeight, float Factor);

struct TFrameHitInput {
  TFrameHandleLayout Layout;
  // Half sizes by TFrameHandle (the rotate handle's already halved).
  std::array<float, kFrameHandleCount> HalfSizes{};
  TGR32_TransformLayerHandles Handles = kAllTransformLayerHandles;
  // The layer is a cropped photo with a real picture: the sub-move handle takes part.
  bool SubMoveAvailable = false;
  float Angle = 0;
};

struct TFrameHit {
  TGR32_TransformLayerDragState State = tldsNone;
  TManipCursor Cursor = TManipCursor::Default;
};

// Later rules override earlier ones: the rotate handle, the sub-move handle, the inside of the
// frame (unless the sub-move handle was hit), then the side and corner handles in the order top,
// top-left, left, bottom-left, bottom, bottom-right, right, top-right. The cursor of a sizing
// state is that of the handle finally hit, turned with the frame.
TFrameHit HitTestFrame(const TFrameHitInput& Input, int X, int Y);

}  // namespace larime
