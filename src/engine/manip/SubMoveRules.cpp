/*
 * Converts pointer steps into the percent offset of a cropped picture and limits that offset so
 * the picture keeps covering its frame.
 */
#include "engine/manip/SubMoveRules.h"

#include <algorithm>

namespace larime {

bool IsPhotoCropped(const TFloatRect& c) {
  return c.Left >= 0.01f || c.Right <= 0.99f || c.Top >= 0.01f || c.Bottom <= 0.99f;
}

TFloatPoint SubMoveOffsetAfterStep(TFloatPoint Offset, TFloatPoint LocalDelta, const TFloatRect& CropRect,
                                   const TFloatRect& Location) {
  const float w = Location.width(), h = Location.height();
  // Example: crop width 0.5 on a layer 200 wide with a step of 10 gives an offset increase of 10 *
  // 0.5 * 100 / 200 = 2.5 percent.
  if (w != 0) Offset.X += LocalDelta.X * (CropRect.Right - CropRect.Left) * 100.0f / w;
  if (h != 0) Offset.Y += LocalDelta.Y * (CropRect.Bottom - CropRect.Top) * 100.0f / h;
  return Offset;
}

TFloatPoint ClampSubMoveOffset(TFloatPoint Offset, const TFloatRect& c) {
  const auto limit = [](float v, float low, float high) { return std::min(std::max(v, low), std::max(low, high)); };
  return {limit(Offset.X, (c.Right - 1) * 100.0f, c.Left * 100.0f),
          limit(Offset.Y, (c.Bottom - 1) * 100.0f, c.Top * 100.0f)};
}

}  // namespace larime
