/*
 * Implements the linear control maps and the helpers built on them; ToPosition inverts ToValue,
 * and every result is clamped to the control's range.
 */
#include "panels/ControlMaps.h"

#include <algorithm>

#include "base/Numbers.h"

namespace larime::panels {

double ControlMap::ToValue(int Position) const { return Offset + Factor * Clamp(Position); }

int ControlMap::ToPosition(double Value) const {
  if (Factor == 0) return Min;
  const double position = (Value - Offset) / Factor;
  if (!(position == position)) return Min;  // NaN
  // Bounding to one step past the range keeps huge values within int before the cast: with Max
  // 100, a position of 1e12 becomes 101, then clamps to 100.
  const double bounded = std::clamp(position, double(Min) - 1, double(Max) + 1);
  return Clamp(int(roundHalfEven(bounded)));
}

int ControlMap::Clamp(int Position) const { return std::clamp(Position, Min, Max); }

// Position 75 gives round(50.0) = 50; position 1 gives round(0.667) = 1.
int LightnessEditOfTrackbar(int Position) {
  return maps::LightnessEdit.Clamp(int(roundHalfEven(100.0 * maps::LightnessTrackbar.Clamp(Position) / 150.0)));
}

int LightnessTrackbarOfEdit(int EditValue) {
  return maps::LightnessTrackbar.Clamp(int(roundHalfEven(maps::LightnessEdit.Clamp(EditValue) / 100.0 * 150.0)));
}

int MeanOfSides(const TIntRect& Sides) {
  // Summed in 64 bits, so four large sides cannot overflow.
  const qint64 sum = qint64(Sides.Left) + Sides.Top + Sides.Right + Sides.Bottom;
  return int(roundHalfEven(double(sum) / 4.0));
}

bool SidesDiffer(const TIntRect& Sides) {
  return Sides.Left != Sides.Top || Sides.Left != Sides.Right || Sides.Left != Sides.Bottom;
}

}  // namespace larime::panels
