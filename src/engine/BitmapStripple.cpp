/*
 * Holds the outline dash colours with their step and counter, and passes them on as a bitmap's
 * stipple.
 */
#include "engine/BitmapStripple.h"

#include "engine/Bitmap.h"

namespace larime {

void TGR32_BitmapStripple::SetPatternArray(const TColor32* Colors, int Count) {
  FPattern.clear();
  // A null array or a count of 0 or less leaves the pattern empty.
  if (Colors && Count > 0) FPattern = QVector<TColor32>(Colors, Colors + Count);
}

void TGR32_BitmapStripple::Apply(TGR32_Bitmap& Buffer) const {
  if (!FPattern.isEmpty()) Buffer.SetStipple(FPattern, FStep, FCounter);
}

}  // namespace larime
