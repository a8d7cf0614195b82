#pragma once
// The snapping grid: cells of a size given in percent of the mean page side, stretched so that
// whole cells fill the page, and the pull of a rectangle's edges onto the grid lines.
#include <optional>
#include <vector>

#include "engine/EngineTypes.h"

namespace larime {

struct TGridSteps {
  float StepX = 0;
  float StepY = 0;
  int CountX = 0;
  int CountY = 0;
};
// mean := round(W + H) div 2; cell := mean / 100 * SizePercent; n := trunc(side / cell), at least
// one cell even on a long thin page; step := side / n. Nothing for a page without area, a size that
// is not positive, or more than MaxCells cells a side.
inline constexpr int kMaxGridCells = 100000;
std::optional<TGridSteps> GridSteps(float Width, float Height, float SizePercent);

// Each edge within Magnet x max(stepX, stepY) of its nearest grid line moves onto it (left, right,
// top, bottom in this order); when Moving the opposite edge follows, so the size stays. PageSize
// is taken in whole units; the rectangle comes back unchanged when there is no grid.
TFloatRect GridAlign(const TFloatRect& R, bool Moving, TFloatPoint PageSize, float SizePercent, float Magnet);

struct TGridLine {
  float Position = 0;
  bool Major = false;
};
// Lines from Origin while below Origin + Extent, every MajorEvery-th (from 0) a major one
// (MajorEvery below 1 counts as 1).
std::vector<TGridLine> GridLines(float Origin, float Extent, float Step, int MajorEvery);

}  // namespace larime
