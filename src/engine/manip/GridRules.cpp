/*
 * Works out grid steps for a page, pulls rectangle edges onto the nearest grid lines, and lists
 * line positions for drawing. GridAlign takes its steps from GridSteps, using the page size
 * truncated to whole units.
 */
#include "engine/manip/GridRules.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace larime {

std::optional<TGridSteps> GridSteps(float Width, float Height, float SizePercent) {
  // NaN fails the > 0 tests, and the finiteness check on the sum rejects infinity.
  if (!(Width > 0) || !(Height > 0) || !(SizePercent > 0) || !std::isfinite(Width + Height + SizePercent))
    return std::nullopt;
  const double mean = double(roundHalfEven(double(Width) + Height) / 2);
  // For example, 200 by 100 at 10 percent gives mean 150 and cell 15. Then nx = trunc(13.3) = 13
  // with step about 15.38, and ny = trunc(6.67) = 6 with step about 16.67.
  const double cell = mean / 100.0 * SizePercent;
  if (!(cell > 0)) return std::nullopt;
  // A side shorter than one cell still gets one cell: the grid never divides by zero.
  const double nx = std::max(1.0, std::trunc(Width / cell));
  const double ny = std::max(1.0, std::trunc(Height / cell));
  if (nx > kMaxGridCells || ny > kMaxGridCells) return std::nullopt;
  return TGridSteps{float(Width / nx), float(Height / ny), int(nx), int(ny)};
}

TFloatRect GridAlign(const TFloatRect& R, bool Moving, TFloatPoint PageSize, float SizePercent, float Magnet) {
  const float w = float(std::trunc(PageSize.X)), h = float(std::trunc(PageSize.Y));
  const std::optional<TGridSteps> steps = GridSteps(w, h, SizePercent);
  if (!steps) return R;
  // The pull reach scales with the larger step, so both axes share one reach.
  const float pull = std::max(steps->StepX, steps->StepY) * Magnet;
  const auto nearest = [](float v, float step) { return step * float(roundHalfEven(v / step)); };
  TFloatRect r = R;
  const float width = R.width(), height = R.height();
  float g = nearest(r.Left, steps->StepX);
  // The checks run in sequence on r. When Moving, a Right snap after a Left snap moves Left again,
  // so the later edge wins.
  if (std::abs(r.Left - g) <= pull) {
    r.Left = g;
    if (Moving) r.Right = g + width;
  }
  g = nearest(r.Right, steps->StepX);
  if (std::abs(r.Right - g) <= pull) {
    r.Right = g;
    if (Moving) r.Left = g - width;
  }
  g = nearest(r.Top, steps->StepY);
  if (std::abs(r.Top - g) <= pull) {
    r.Top = g;
    if (Moving) r.Bottom = g + height;
  }
  g = nearest(r.Bottom, steps->StepY);
  if (std::abs(r.Bottom - g) <= pull) {
    r.Bottom = g;
    if (Moving) r.Top = g - height;
  }
  return r;
}

std::vector<TGridLine> GridLines(float Origin, float Extent, float Step, int MajorEvery) {
  std::vector<TGridLine> lines;
  if (!(Step > 0) || !(Extent > 0)) return lines;
  const int every = std::max(1, MajorEvery);
  for (int k = 0;; ++k) {
    const float x = Origin + Step * float(k);
    // The k cap ends the loop even when a step too small to change x in float would otherwise
    // never reach the end.
    if (!(x < Origin + Extent) || k > kMaxGridCells) break;
    lines.push_back({x, k % every == 0});
  }
  return lines;
}

}  // namespace larime
