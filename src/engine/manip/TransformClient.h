#pragma once
// What the manipulators ask of layer classes beyond the core layer. A layer class that has needs
// of its own during a drag implements TGR32_TransformClient; the photo layer implements
// TGR32_SubMoveTarget so that its picture can slide inside its frame. The manipulators find
// both by dynamic_cast, so the core layer carries neither.
#include "engine/EngineTypes.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

class TGR32_TransformClient {
 public:
  virtual ~TGR32_TransformClient() = default;
  // Called on every resize step with the new frame; the layer may change it. Flipping says whether
  // the manipulator lets a resize cross over (then the minimum size is not the layer's business).
  virtual void OnResize(TFloatRect& NewRect, const TFloatRect& OldRect, TGR32_TransformLayerDragState State,
                        TFloatPoint MinSize, bool Flipping) = 0;
  // Called on every rotate step; the layer may change the new angle.
  virtual void OnRotate(float OldAngle, float& NewAngle) = 0;
};

class TGR32_SubMoveTarget {
 public:
  virtual ~TGR32_SubMoveTarget() = default;
  // Visible part of the picture, fractions of its width and height.
  virtual TFloatRect SubMoveCropRect() const = 0;
  // False for the blank placeholder picture: nothing to slide.
  virtual bool SubMoveHasPicture() const = 0;
  // Offset of the picture inside the crop, percent. The setter is a recorded one; the manipulator
  // suspends the history around the steps of a drag.
  virtual TFloatPoint SubMoveOffset() const = 0;
  virtual void SetSubMoveOffset(TFloatPoint Value) = 0;
  // The layer is attached to the manipulator (prepare the full picture) or left (release it).
  virtual void SetSubMoveMode(bool Value) = 0;
  // A sub-move drag runs; true remembers the offset at its start.
  virtual void SetSubMoveModeMoving(bool Value) = 0;
  // Records the change from the offset at the start of the drag to the current one as one
  // history change.
  virtual void SaveSubMoveOffsetInHistory() = 0;
};

}  // namespace larime
