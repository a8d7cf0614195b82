#pragma once
// The base of the manipulators that lie above the page: a layer of the project's own stack with a
// hit test, the three mouse operations and a paint. Coordinates given to them are control pixels;
// each maps them to page units through the active page's viewport.
#include <QString>
#include <Qt>

#include "engine/EngineTypes.h"
#include "engine/manip/ManipTypes.h"

class QImage;
class QPainter;

namespace larime {

class TGR32_CoreProject;
class TGR32_CorePage;
class TGR32_ProjectManipulators;
struct TGR32_ManipulatorLook;

class TGR32_Manipulator {
 public:
  explicit TGR32_Manipulator(TGR32_ProjectManipulators& Owner);
  virtual ~TGR32_Manipulator() = default;
  TGR32_Manipulator(const TGR32_Manipulator&) = delete;
  TGR32_Manipulator& operator=(const TGR32_Manipulator&) = delete;

  virtual QString ClassName() const = 0;

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // The grid takes no mouse events.
  bool MouseEvents() const { return FMouseEvents; }

  // The stack's hit test for a press or a hover; may set the pointer shape.
  virtual bool HitTest(int X, int Y) {
    (void)X, (void)Y;
    return false;
  }
  virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) { (void)Shift, (void)X, (void)Y; }
  virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  // Draws over the view (control pixels). The painter is the widget's own, so an overlay costs
  // its own pixels only, not a copy of the rendered page.
  virtual void Paint(QPainter& Painter) { (void)Painter; }
  // A drag that the page must not disturb is running.
  virtual bool IsWork() const { return false; }

  // Place in the project's stack.
  void Up();
  void Down();
  void BringToFront();

 protected:
  TGR32_ProjectManipulators& Owner() const { return FOwner; }
  TGR32_CoreProject& Project() const;
  TGR32_CorePage* ActivePage() const;
  const TGR32_ManipulatorLook& Look() const;
  // Page units to control pixels for the active page (identity without one).
  TViewMapping View() const;
  // Asks the view to paint again.
  void Changed() const;
  void SetMouseEvents(bool Value) { FMouseEvents = Value; }

 private:
  TGR32_ProjectManipulators& FOwner;
  bool FVisible = false;
  bool FMouseEvents = true;
};

}  // namespace larime
