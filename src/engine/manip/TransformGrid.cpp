/*
 * Snaps rectangles to a grid over the active page and draws that grid. Align hands the rectangle,
 * the page size, the grid size and the magnet to GridAlign. Paint maps the page's corners to
 * control pixels and asks GridSteps for the spacing. For each axis it draws the lines GridLines
 * gives: major ones solid in the primary colour, the rest stippled in the secondary colour. The
 * setters sanitise their value and call Changed.
 */
#include "engine/manip/TransformGrid.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/GridRules.h"
#include "engine/manip/ManipPaint.h"

namespace larime {

TGR32_TransformGrid::TGR32_TransformGrid(TGR32_ProjectManipulators& Owner) : TGR32_Manipulator(Owner) {
  SetMouseEvents(false);
}

TFloatRect TGR32_TransformGrid::Align(const TFloatRect& Rect, bool Moving, float) const {
  const TGR32_CorePage* page = ActivePage();
  // When the grid is disabled or there is no active page, the rectangle comes back unchanged.
  if (!FEnable || !page) return Rect;
  const TIntSize size = page->GetSize();
  return GridAlign(Rect, Moving, {float(size.Width), float(size.Height)}, FSize, FMagnet);
}

void TGR32_TransformGrid::Paint(QPainter& Painter) {
  const TGR32_CorePage* page = ActivePage();
  if (!Visible() || !FEnable || !page) return;
  const TIntSize size = page->GetSize();
  const TViewMapping view = View();
  const TFloatPoint p0 = view.ToControl({0, 0}), p1 = view.ToControl({float(size.Width), float(size.Height)});
  const float w = p1.X - p0.X, h = p1.Y - p0.Y;
  const std::optional<TGridSteps> steps = GridSteps(w, h, FSize);
  // When no steps come back, nothing is drawn.
  if (!steps) return;
  PainterScope scope(Painter);
  QPainter& painter = Painter;
  const StipplePattern dashed{{FSecondaryColor, FSecondaryColor, 0, 0}, 1, 0};
  for (const TGridLine& line : GridLines(p0.X, w, steps->StepX, FStep)) {
    if (line.Major)
      DrawSolidLine(painter, {line.Position, p0.Y}, {line.Position, p1.Y}, FPrimaryColor);
    else
      DrawStippledLine(painter, {line.Position, p0.Y}, {line.Position, p1.Y}, dashed);
  }
  for (const TGridLine& line : GridLines(p0.Y, h, steps->StepY, FStep)) {
    if (line.Major)
      DrawSolidLine(painter, {p0.X, line.Position}, {p1.X, line.Position}, FPrimaryColor);
    else
      DrawStippledLine(painter, {p0.X, line.Position}, {p1.X, line.Position}, dashed);
  }
}

void TGR32_TransformGrid::SetEnable(bool Value) {
  if (FEnable == Value) return;
  FEnable = Value;
  Changed();
}

void TGR32_TransformGrid::SetStep(int Value) {
  // A step below 1 becomes 1.
  FStep = std::max(1, Value);
  Changed();
}

void TGR32_TransformGrid::SetSize(float Value) {
  // A non-finite size falls back to 10, and a negative one becomes 0.
  FSize = std::isfinite(Value) ? std::max(Value, 0.0f) : 10.0f;
  Changed();
}

void TGR32_TransformGrid::SetMagnet(float Value) {
  // The magnet is held to 0..0.5; a non-finite value falls back to 0.1.
  FMagnet = std::isfinite(Value) ? std::clamp(Value, 0.0f, 0.5f) : 0.1f;
  Changed();
}

}  // namespace larime
