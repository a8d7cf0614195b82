/*
 * Edits the points of a shape handed in by SetShape, whose figures hold 16.16 fixed-point
 * coordinates. Each figure is painted as a stippled polyline, closed when it has more than two
 * points, with a marker on every point; a press on a marker records which figure and point it
 * belongs to. Each later move writes the mouse position, turned back by the shape's angle and
 * converted to fixed point, into that point and passes the whole shape to the assign callback.
 * SetShape with null clears the shape, stops any drag and hides the manipulator.
 */
#include "engine/manip/TransformShape.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "engine/Geometry.h"
#include "engine/manip/FrameHitTest.h"
#include "engine/manip/ManipPaint.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/ProjectManipulators.h"

namespace larime {

namespace {

// One unit in 16.16 fixed point; e.g. 98304 stands for 1.5.
constexpr double kFixedOne = 65536.0;

TFloatPoint fromFixed(QPoint p) { return {float(p.x() / kFixedOne), float(p.y() / kFixedOne)}; }

// A coordinate that does not fit the 16.16 range stays where it was.
bool toFixed(double v, int& out) {
  // NaN and infinities fail the check, as do values beyond the int range, roughly ±32768 units;
  // e.g. 40000.0 is refused.
  const double scaled = double(roundHalfEven(v * kFixedOne));
  if (!std::isfinite(v) || scaled < std::numeric_limits<int>::min() || scaled > std::numeric_limits<int>::max())
    return false;
  out = int(scaled);
  return true;
}

}  // namespace

TGR32_TransformShape::TGR32_TransformShape(TGR32_ProjectManipulators& Owner) : TGR32_Manipulator(Owner) {}

void TGR32_TransformShape::SetShape(const TShapePoints* Shape, AssignFunction Assign) {
  if (Shape) {
    // Brought to the front before the copy so its markers are painted above other manipulators.
    BringToFront();
    FShape = *Shape;
    FAssign = std::move(Assign);
    FHasShape = true;
    SetVisible(true);
  } else {
    FShape = {};
    FAssign = {};
    FHasShape = false;
    FIsDrag = false;
    SetVisible(false);
  }
  Changed();
}

// Hovering also lands here through HitTest, so the cursor and the remembered indices change
// without a press; where markers overlap, the first point in figure order wins.
TGR32_TransformShapeDragState TGR32_TransformShape::GetDragState(int X, int Y) {
  if (!FHasShape) return tsdsNone;
  const QImage& picture = Look().Picture(look::MarkerPicture::TransformShapePoint, true);
  const float half = HandleHitHalfSize(picture.width(), picture.height(), 1);
  for (int f = 0; f < int(FShape.Figures.size()); ++f)
    for (int p = 0; p < int(FShape.Figures[size_t(f)].size()); ++p)
      if (InHandleSquare(fromFixed(FShape.Figures[size_t(f)][size_t(p)]), half, X, Y)) {
        Owner().SetCursor(TManipCursor::Move);
        FDragFigureIndex = f;
        FDragPointIndex = p;
        return tsdsMovePoint;
      }
  return tsdsNone;
}

bool TGR32_TransformShape::HitTest(int X, int Y) { return Visible() && GetDragState(X, Y) != tsdsNone; }

void TGR32_TransformShape::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  if (Button != Qt::LeftButton) return;
  FDragState = GetDragState(X, Y);
  if (FDragState != tsdsNone) {
    FIsDrag = true;
    FMouseShift = {float(X), float(Y)};
  }
}

void TGR32_TransformShape::MouseMove(Qt::KeyboardModifiers, int X, int Y) {
  // The index checks keep a stale figure or point index from reading past the vectors of the
  // current shape.
  if (FIsDrag && FDragState == tsdsMovePoint && FHasShape && FDragFigureIndex < int(FShape.Figures.size()) &&
      FDragPointIndex < int(FShape.Figures[size_t(FDragFigureIndex)].size())) {
    // x' = x cos a - y sin a, y' = x sin a + y cos a: the inverse of the program's turn.
    const TFloatPoint turned = RotatePoint({float(X), float(Y)}, -FShape.CoreAngle);
    int fx = 0, fy = 0;
    // When either coordinate does not fit, the point keeps its old position and the callback is
    // not called.
    if (toFixed(turned.X, fx) && toFixed(turned.Y, fy)) {
      FShape.Figures[size_t(FDragFigureIndex)][size_t(FDragPointIndex)] = QPoint(fx, fy);
      // The callback receives the whole shape after every accepted move.
      if (FAssign) FAssign(FShape);
    }
    FMouseShift = {float(X), float(Y)};
  }
  Changed();
}

void TGR32_TransformShape::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  if (Button == Qt::LeftButton) FIsDrag = false;
  Changed();
}

void TGR32_TransformShape::Paint(QPainter& Painter) {
  if (!Visible() || !FHasShape) return;
  PainterScope scope(Painter);
  QPainter& painter = Painter;
  // QRect corners are inclusive, hence the -1; e.g. a rectangle from 10 to 20 fills pixels 10 to
  // 19.
  const QRect rect(QPoint(int(roundHalfEven(FShape.Rect.Left)), int(roundHalfEven(FShape.Rect.Top))),
                   QPoint(int(roundHalfEven(FShape.Rect.Right)) - 1, int(roundHalfEven(FShape.Rect.Bottom)) - 1));
  painter.fillRect(rect, QColor::fromRgba(FFrameColor));
  const StipplePattern& pattern = Look().Stipple(look::MarkerStipple::TransformShape);
  const QImage& picture = Look().Picture(look::MarkerPicture::TransformShapePoint, true);
  for (const std::vector<QPoint>& figure : FShape.Figures) {
    for (size_t i = 0; i + 1 < figure.size(); ++i)
      DrawStippledLine(painter, fromFixed(figure[i]), fromFixed(figure[i + 1]), pattern);
    // A two-point figure stays a single segment instead of drawing the same line twice; a
    // one-point figure gets only its marker.
    if (figure.size() > 2) DrawStippledLine(painter, fromFixed(figure.back()), fromFixed(figure.front()), pattern);
    for (const QPoint& p : figure) DrawMarker(painter, picture, fromFixed(p), false, false, FShape.CoreAngle);
  }
}

void TGR32_TransformShape::ApplySettings(const TTransformShapeSettings& Value) {
  FSettings = Value;
  // Handle bits no handle uses are dropped; SetHandles does not mask and skips Changed when the
  // value is unchanged.
  FSettings.Handles &= kAllTransformShapeHandles;
  Changed();
}

void TGR32_TransformShape::SetHandles(TGR32_TransformShapeHandles Value) {
  if (FSettings.Handles == Value) return;
  FSettings.Handles = Value;
  Changed();
}

}  // namespace larime
