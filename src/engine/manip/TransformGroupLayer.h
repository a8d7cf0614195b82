#pragma once
// The group manipulator: it shows the multi-selection of the active page with a dashed frame and
// corner markers around every member, moves all members together, and carries the centre, align
// and equal-size commands. Membership follows the project's selection (the project owns it); a
// locked member blocks moves and commands.
#include <QList>

#include "engine/manip/GroupRules.h"
#include "engine/manip/Manipulator.h"
#include "engine/manip/TransformSettings.h"

namespace larime {

class TGR32_CoreLayer;

class TGR32_TransformGroupLayer : public TGR32_Manipulator {
 public:
  explicit TGR32_TransformGroupLayer(TGR32_ProjectManipulators& Owner);
  QString ClassName() const override { return envtag::TransformGroupLayer; }

  void AddLayer(TGR32_CoreLayer* Layer);
  void RemoveLayer(TGR32_CoreLayer* Layer);
  void ClearLayers();
  // Takes the project's multi-selection as the member list (members that left are dropped, new
  // ones appended in the project's order).
  void SyncWithSelection();
  bool FindLayer(const TGR32_CoreLayer* Layer) const;
  int GetLayerCount() const;
  // The members that are still selected in the project, in list order.
  QList<TGR32_CoreLayer*> Members() const;

  bool IsWork() const override { return FIsDrag; }
  TGR32_TransformGroupLayerDragState DragState() const { return FDragState; }
  TGroupHit GetDragState(int X, int Y) const;
  bool HitTest(int X, int Y) override;
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
  void Paint(QPainter& Painter) override;

  // Group commands: one undo step each; nothing for an empty group or with a locked member.
  void Centered(TGR32_TransformGroupLayerCenteredMode Mode);
  void Aligned(TGR32_TransformGroupLayerAlignedMode Mode);

  const TTransformGroupLayerSettings& Settings() const { return FSettings; }
  void ApplySettings(const TTransformGroupLayerSettings& Value);
  void SetCropped(bool Value);
  void SetHandles(TGR32_TransformGroupLayerHandles Value);
  void SetRefreshDrag(bool Value);

 private:
  bool anyLocked(const QList<TGR32_CoreLayer*>& Members) const;
  std::vector<TGroupMember> geometry(const QList<TGR32_CoreLayer*>& Members) const;
  void updateVisibility();
  void release();

  QList<TGR32_CoreLayer*> FLayers;
  TTransformGroupLayerSettings FSettings;
  TGR32_TransformGroupLayerDragState FDragState = tgldsNone;
  bool FIsDrag = false;
  TFloatPoint FMouseShift;
  // Total move of the drag in page units, for a drag without live refresh.
  TFloatPoint FDragOffset;
};

}  // namespace larime
