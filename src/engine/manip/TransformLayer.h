#pragma once
// The single-layer manipulator: the frame with handles around the selected layer of the active
// page. Dragging inside moves the layer, a side or corner handle resizes it in the drag mode in
// force, the rotate handle turns it, and the centre handle of a cropped photo slides the picture
// inside its frame. Steps are applied to the layer live with the history suspended; the release
// records the whole gesture as one undo step. The geometry is in the pure modules beside it.
#include <vector>

#include "engine/manip/FrameHitTest.h"
#include "engine/manip/FrameLayout.h"
#include "engine/manip/MagnetSnap.h"
#include "engine/manip/Manipulator.h"
#include "engine/manip/TransformSettings.h"

namespace larime {

class TGR32_CoreLayer;

class TGR32_TransformLayer : public TGR32_Manipulator {
 public:
  explicit TGR32_TransformLayer(TGR32_ProjectManipulators& Owner);
  ~TGR32_TransformLayer() override;
  QString ClassName() const override { return envtag::TransformLayer; }

  // The page's selected layer changed, or that layer reported a change.
  void SetLayer(TGR32_CoreLayer* Layer);
  TGR32_CoreLayer* Layer() const;
  // The layer is going away for good.
  void ForgetLayer(TGR32_CoreLayer* Layer);
  // True while the manipulator itself writes the layer during a drag step.
  bool Applying() const { return FApplying; }

  bool IsWork() const override;
  bool IsDrag() const { return FIsDrag; }
  bool IsRotate() const { return FIsRotate; }
  TGR32_TransformLayerDragState DragState() const { return FDragState; }
  TGR32_TransformLayerDragMode DragMode() const { return FDragMode; }
  // Hit test with the cursor it shows.
  TFrameHit GetDragState(int X, int Y) const;
  bool HitTest(int X, int Y) override;
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void Paint(QPainter& Painter) override;
  // Handle positions in control pixels for the current frame.
  TFrameHandleLayout Build() const;
  // Ctrl held: the secondary drag mode; released: the primary one.
  void SwapDragMode(bool Swap);

  float Angle() const { return FAngle; }
  void SetAngle(float Value);
  // The frame shown (snapped), and the unsnapped working copy that follows the pointer.
  const TFloatRect& Location() const { return FLocation; }
  const TFloatRect& Position() const { return FPosition; }
  TFloatPoint Proportion() const { return FProportion; }

  const TTransformLayerSettings& Settings() const { return FSettings; }
  // Clamped like a loaded environment; a drag mode in force follows the mode it replaces.
  void ApplySettings(const TTransformLayerSettings& Value);
  void SetAngleStep(float Value);
  void SetAngleNoise(float Value);
  void SetPrimaryDragMode(TGR32_TransformLayerDragMode Value);
  void SetSecondaryDragMode(TGR32_TransformLayerDragMode Value);
  void SetMagnetMode(qint32 Value);
  void SetMagnetBySizeEnabled(bool Value);
  void SetOutOfPage(bool Value);
  void SetFliped(bool Value);
  void SetHandles(TGR32_TransformLayerHandles Value);
  float MagnetDistance() const { return FMagnetDistance; }
  void SetMagnetDistance(float Value);
  bool CanMove() const { return FCanMove; }
  void SetCanMove(bool Value) { FCanMove = Value; }

  // What the magnet snapped to in the last step (page units).
  const TSnapGuides& Guides() const { return FGuides; }
  // The sub-move handle takes part: a cropped photo with a real picture.
  bool SubMoveAvailable() const;
  // How far, in control pixels, the handles' hit squares reach beyond the frame: the rotate
  // handle's offset and half its square, or a side handle's square. The view keeps this much room
  // around the page.
  int HandleReach() const;

 private:
  // One setting changed through ApplySettings, which keeps the settings consistent.
  template <class T>
  void SetSetting(T TTransformLayerSettings::*Field, T Value) {
    TTransformLayerSettings s = FSettings;
    s.*Field = Value;
    ApplySettings(s);
  }
  struct Candidates;
  void detach();
  void take(TGR32_CoreLayer* Layer);
  TGR32_CoreLayer* live() const;
  TFrameHitInput hitInput() const;
  bool magnetFor(const TGR32_CoreLayer* Layer) const;
  Candidates snapCandidates() const;
  void clearHighlights();
  void dragStep(int X, int Y);
  void stepFrame(TFloatPoint Local, TFloatPoint Delta, const Candidates& Targets, bool Snapping);
  void stepRotation(TFloatPoint Pointer, const Candidates& Targets, bool Snapping, TFloatPoint& NextShift);
  TFloatRect resizedFrame(const TFloatRect& Base, TFloatPoint Local, TFloatPoint Proportion) const;
  void applyLive();
  void release();
  void paintHandles(QPainter& Painter) const;

  TGR32_CoreLayer* FLayer = nullptr;
  TTransformLayerSettings FSettings;
  float FAngle = 0;
  TFloatRect FLocation;
  TFloatRect FPosition;
  TFloatPoint FProportion{1, 1};
  TGR32_TransformLayerDragMode FDragMode = tldmFree;
  TGR32_TransformLayerDragState FDragState = tldsNone;
  bool FIsDrag = false;
  bool FIsRotate = false;
  bool FApplying = false;
  bool FCanMove = true;
  float FMagnetDistance = 5;
  TFloatPoint FMouseShift;
  TSnapGuides FGuides;
  // Candidates outlined by the last step, by layer.
  std::vector<TGR32_CoreLayer*> FMarked;
};

}  // namespace larime
