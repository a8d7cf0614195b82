#pragma once
// The project's own layer stack: the manipulators above the page, and the routing of the view's
// mouse and keys to them and to the page's layers. It works without a widget: the view forwards
// its events here (after choosing the context menu and taking the focus), paints what Paint draws
// and shows Cursor() and Hint(). A test drives it the same way.
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/ProjectSurface.h"
#include "engine/manip/ManipTypes.h"
#include "engine/manip/TransformSettings.h"

class QImage;
class QPainter;

namespace larime {

class TGR32_CoreProject;
class TGR32_CorePage;
class TGR32_CoreLayer;
class TGR32_Manipulator;
class TGR32_TransformCreator;
class TGR32_TransformSelect;
class TGR32_TransformLayer;
class TGR32_TransformGroupLayer;
class TGR32_TransformShape;
class TGR32_TransformGrid;
struct TGR32_ManipulatorLook;

class TGR32_ProjectManipulators {
 public:
  // Creates the six manipulators, bottom first: creator, rubber band, single layer, group, shape
  // points, grid.
  explicit TGR32_ProjectManipulators(TGR32_CoreProject& Project);
  ~TGR32_ProjectManipulators();
  TGR32_ProjectManipulators(const TGR32_ProjectManipulators&) = delete;
  TGR32_ProjectManipulators& operator=(const TGR32_ProjectManipulators&) = delete;

  TGR32_CoreProject& Project() const { return FProject; }
  TGR32_TransformCreator& Creator() const { return *FCreator; }
  TGR32_TransformSelect& Select() const { return *FSelect; }
  TGR32_TransformLayer& Layer() const { return *FLayer; }
  TGR32_TransformGroupLayer& Group() const { return *FGroup; }
  TGR32_TransformShape& Shape() const { return *FShape; }
  TGR32_TransformGrid& Grid() const { return *FGrid; }

  // Bottom first.
  const std::vector<TGR32_Manipulator*>& Stack() const { return FStack; }
  void MoveInStack(TGR32_Manipulator* Manipulator, int Step);
  void BringToFront(TGR32_Manipulator* Manipulator);

  // The shared handle pictures and dash patterns (empty until the program loads a marker set).
  void SetLook(std::shared_ptr<const TGR32_ManipulatorLook> Look);
  const TGR32_ManipulatorLook& Look() const { return *FLook; }

  // The manipulators' groups of the environment file.
  TManipulatorEnvironment Environment() const;
  void ApplyEnvironment(const TManipulatorEnvironment& Environment);
  // The same groups as sections for the environment file's owner: per class name, a function that
  // writes the group's tags into its tag and one that reads them from it (values read before a
  // malformed one stay applied, then the conversion error passes on).
  struct TEnvironmentSection {
    QString ClassName;
    std::function<void(SonTag&)> Save;
    std::function<void(const SonTag&)> Load;
  };
  std::vector<TEnvironmentSection> EnvironmentSections();

  // Page units of the active page to control pixels.
  TViewMapping View() const;
  // Asks the view to paint again.
  void Repaint() const;

  // Input in control pixels. A press on a manipulator goes to it and it keeps the mouse until the
  // release; the page's layers then decide the selection (click, Shift-click, rubber band).
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  // Ctrl pressed switches the single-layer manipulator to its secondary drag mode; a key released
  // without Ctrl switches it back.
  void KeyDown(Qt::KeyboardModifiers Modifiers);
  void KeyUp(Qt::KeyboardModifiers Modifiers);
  // The view holds the mouse grab between a left press and its release.
  bool MouseCaptured() const { return FMouseCaptured; }
  void ReleasePageCapture() {}

  TManipCursor Cursor() const { return FCursor; }
  void SetCursor(TManipCursor Value) { FCursor = Value; }
  const QString& Hint() const { return FHint; }
  void SetHint(const QString& Value) { FHint = Value; }

  // The topmost layer of the active page hit at a control point.
  TGR32_CoreLayer* PageLayerAt(int X, int Y) const;

  // Seams of the view towards the document.
  bool Dragging() const;
  bool GroupBusy() const;
  void ActiveLayerChanged(TGR32_CorePage* Page, TGR32_CoreLayer* Layer);
  void LayerChanged(TGR32_CoreLayer* Layer);
  void SelectionChanged();

  // Draws every visible manipulator, bottom first, over the view (control pixels).
  void Paint(QPainter& Painter) const;
  // The same into a picture of the whole control.
  void Paint(QImage& Buffer) const;

 private:
  TGR32_Manipulator* manipulatorAt(int X, int Y) const;
  void pageMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, TGR32_CoreLayer* Layer, int X, int Y);

  TGR32_CoreProject& FProject;
  std::shared_ptr<const TGR32_ManipulatorLook> FLook;
  std::unique_ptr<TGR32_TransformCreator> FCreator;
  std::unique_ptr<TGR32_TransformSelect> FSelect;
  std::unique_ptr<TGR32_TransformLayer> FLayer;
  std::unique_ptr<TGR32_TransformGroupLayer> FGroup;
  std::unique_ptr<TGR32_TransformShape> FShape;
  std::unique_ptr<TGR32_TransformGrid> FGrid;
  std::vector<TGR32_Manipulator*> FStack;
  TGR32_Manipulator* FCaptured = nullptr;
  bool FMouseCaptured = false;
  TManipCursor FCursor = TManipCursor::Default;
  QString FHint;
};

// The context menu for the current selection, chosen on every press and release of the view.
enum class TProjectPopup { SingleLayer, Group, NoLayers };
TProjectPopup ChooseProjectPopup(const TGR32_CoreProject& Project);

// A project surface whose manipulator seams go to a manipulator stack: the view widget derives
// from it, and so do headless drivers.
class TGR32_ManipulatorSurface : public TGR32_ProjectSurface {
 public:
  void SetManipulators(TGR32_ProjectManipulators* Value) { FManipulators = Value; }
  TGR32_ProjectManipulators* Manipulators() const { return FManipulators; }
  bool ManipulatorDragging() const override { return FManipulators && FManipulators->Dragging(); }
  bool GroupBusy() const override { return FManipulators && FManipulators->GroupBusy(); }
  bool GestureRunning() const override { return FManipulators && FManipulators->MouseCaptured(); }
  void ActiveLayerChanged(TGR32_CorePage* Page, TGR32_CoreLayer* Layer) override {
    if (FManipulators) FManipulators->ActiveLayerChanged(Page, Layer);
  }
  void LayerChanged(TGR32_CoreLayer* Layer) override {
    if (FManipulators) FManipulators->LayerChanged(Layer);
  }
  void SelectionChanged() override {
    if (FManipulators) FManipulators->SelectionChanged();
  }

 private:
  TGR32_ProjectManipulators* FManipulators = nullptr;
};

// Where a layer's rendered picture lies on the control: the rounded top-left of its turned box.
QPoint LayerBitmapOrigin(const TGR32_CoreLayer& Layer, const TViewMapping& View);
// The page stack's hit test of one layer: visible, not deleted, taking mouse events, the point
// inside its turned quadrilateral (edges included), and with the layer's alpha test on, a
// non-transparent pixel of its picture within its alpha window.
bool HitTestPageLayer(TGR32_CoreLayer& Layer, const TViewMapping& View, int X, int Y);

}  // namespace larime
