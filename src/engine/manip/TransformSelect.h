#pragma once
// The rubber band that selects layers by dragging over empty page area, and the drag-to-create
// manipulator, which no command enables (it stays inert but keeps its place in the routing).
#include "engine/manip/Manipulator.h"
#include "engine/manip/TransformSettings.h"

namespace larime {

class TGR32_CoreLayer;

class TGR32_TransformSelect : public TGR32_Manipulator {
 public:
  explicit TGR32_TransformSelect(TGR32_ProjectManipulators& Owner);
  QString ClassName() const override { return envtag::TransformSelect; }

  // It never takes a press by itself: the page hands it presses on empty area.
  bool HitTest(int, int) override { return false; }
  bool IsWork() const override { return FIsDrag; }
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
  // Selects (toggles into the multi-selection) every visible layer of the active page that has a
  // non-transparent pixel inside the band. Deleted and hidden layers are skipped.
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void Paint(QPainter& Painter) override;

  // The band in page units as dragged (not normalised).
  const TFloatRect& Band() const { return FBand; }
  const TTransformSelectSettings& Settings() const { return FSettings; }
  void ApplySettings(const TTransformSelectSettings& Value);

 private:
  TTransformSelectSettings FSettings;
  TFloatRect FBand;
  bool FIsDrag = false;
};

class TGR32_TransformCreator : public TGR32_Manipulator {
 public:
  explicit TGR32_TransformCreator(TGR32_ProjectManipulators& Owner);
  QString ClassName() const override { return QStringLiteral("TGR32_TransformCreator"); }

  bool HitTest(int, int) override { return FSettings.Enable; }
  bool IsWork() const override { return FIsDrag && FSettings.Enable; }
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
  // One use per enabling.
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void Paint(QPainter& Painter) override;

  // The layer being created, painted in the dragged rectangle.
  void SetLayer(TGR32_CoreLayer* Layer) { FLayer = Layer; }
  const TFloatRect& Rect() const { return FRect; }
  const TTransformSelectSettings& Settings() const { return FSettings; }
  void ApplySettings(const TTransformSelectSettings& Value);

 private:
  TTransformSelectSettings FSettings;
  TGR32_CoreLayer* FLayer = nullptr;
  TFloatRect FRect;
  bool FIsDrag = false;
};

}  // namespace larime
