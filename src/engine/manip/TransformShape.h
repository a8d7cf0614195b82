#pragma once
// The shape-point editor: shows a marker on every polygon point of a vector shape and lets the
// user drag single points. Nothing in the program hands it a shape yet, so it stays hidden; it
// keeps its place in the stack and its group in the environment file. The vector shapes arrive
// with their own work; until then the editor works on the shape's points as plain data.
#include <QPoint>
#include <functional>
#include <vector>

#include "engine/manip/Manipulator.h"
#include "engine/manip/TransformSettings.h"

namespace larime {

class TGR32_CoreLayer;

// The polygon points of a shape built into the editor's rectangle: figures of 16.16 fixed-point
// pairs in control pixels (a stored integer v means v / 65536), and the shape's core angle.
struct TShapePoints {
  std::vector<std::vector<QPoint>> Figures;
  float CoreAngle = 0;
  TFloatRect Rect;  // the editor's rectangle, control pixels
  friend bool operator==(const TShapePoints&, const TShapePoints&) = default;
};

class TGR32_TransformShape : public TGR32_Manipulator {
 public:
  using AssignFunction = std::function<void(const TShapePoints&)>;

  explicit TGR32_TransformShape(TGR32_ProjectManipulators& Owner);
  QString ClassName() const override { return envtag::TransformShape; }

  // A shape to edit (copied), with the function that gives each edited point to the layer's shape;
  // nullptr hides the editor.
  void SetShape(const TShapePoints* Shape, AssignFunction Assign = {});
  const TShapePoints& Shape() const { return FShape; }
  // Called whenever the single-layer manipulator is re-attached; nothing to do.
  void SetLayer(TGR32_CoreLayer*) {}

  bool IsWork() const override { return FIsDrag; }
  TGR32_TransformShapeDragState DragState() const { return FDragState; }
  int DragFigureIndex() const { return FDragFigureIndex; }
  int DragPointIndex() const { return FDragPointIndex; }
  TGR32_TransformShapeDragState GetDragState(int X, int Y);
  bool HitTest(int X, int Y) override;
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void Paint(QPainter& Painter) override;

  const TTransformShapeSettings& Settings() const { return FSettings; }
  void ApplySettings(const TTransformShapeSettings& Value);
  void SetHandles(TGR32_TransformShapeHandles Value);
  TColor32 FrameColor() const { return FFrameColor; }

 private:
  TTransformShapeSettings FSettings;
  TShapePoints FShape;
  AssignFunction FAssign;
  bool FHasShape = false;
  TColor32 FFrameColor = 0xFF7F7F7Fu;
  int FDragFigureIndex = 0;
  int FDragPointIndex = 0;
  TGR32_TransformShapeDragState FDragState = tsdsNone;
  bool FIsDrag = false;
  TFloatPoint FMouseShift;
};

}  // namespace larime
