#pragma once
// The sub-move: sliding a cropped photo inside its frame. The offset is in percent of the photo;
// the crop rectangle is the visible part of the photo in fractions (0..1).
#include "engine/EngineTypes.h"

namespace larime {

// A photo counts as cropped when a crop edge lies at least 1 % inside the picture.
bool IsPhotoCropped(const TFloatRect& CropRect);

// The offset after a pointer step of LocalDelta (page units, frame axes) on a layer of location
// Location: one page unit moves the picture by the crop's share of the layer, in percent. A layer
// without width or height leaves that component alone.
TFloatPoint SubMoveOffsetAfterStep(TFloatPoint Offset, TFloatPoint LocalDelta, const TFloatRect& CropRect,
                                   const TFloatRect& Location);

// Limits the offset so that the picture still covers the frame: X within
// [(crop right - 1) * 100, crop left * 100], Y likewise with top and bottom.
TFloatPoint ClampSubMoveOffset(TFloatPoint Offset, const TFloatRect& CropRect);

}  // namespace larime
