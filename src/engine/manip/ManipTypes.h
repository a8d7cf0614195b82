#pragma once
// The enumerations and small value types shared by the manipulators and their geometry. Ordinals
// and bit positions are stored in the environment file, so they never change.
#include <array>

#include "engine/EngineTypes.h"

namespace larime {

// What a drag of the single-layer manipulator does.
enum TGR32_TransformLayerDragState : quint8 {
  tldsNone,
  tldsRotate,
  tldsMove,
  tldsSizeL,
  tldsSizeT,
  tldsSizeR,
  tldsSizeB,
  tldsSizeTL,
  tldsSizeTR,
  tldsSizeBL,
  tldsSizeBR,
  tldsSubMove,
  tldsClose,
  tldsChangePhoto
};

// How a resize handle changes the frame.
enum TGR32_TransformLayerDragMode : quint8 {
  tldmFree,
  tldmFreeProportion,
  tldmCenter,
  tldmCenterProportion,
  tldmMixed,
  tldmNone
};
inline constexpr int kTransformLayerDragModeCount = int(tldmNone) + 1;

// Handle set of the single-layer manipulator, stored as the integer of its bits.
enum TGR32_TransformLayerHandle : quint16 {
  tlhRotate = 1u << 0,
  tlhLeftSide = 1u << 1,
  tlhRightSide = 1u << 2,
  tlhTopSide = 1u << 3,
  tlhBottomSide = 1u << 4,
  tlhTLCorner = 1u << 5,
  tlhTRCorner = 1u << 6,
  tlhBLCorner = 1u << 7,
  tlhBRCorner = 1u << 8,
  tlhSubMove = 1u << 9,
  tlhClose = 1u << 10,
  tlhChangePhoto = 1u << 11
};
using TGR32_TransformLayerHandles = quint16;
inline constexpr TGR32_TransformLayerHandles kAllTransformLayerHandles = 0x0FFF;

// Group manipulator.
enum TGR32_TransformGroupLayerDragState : quint8 {
  tgldsNone,
  tgldsMove,
  tgldsSizeL,
  tgldsSizeT,
  tgldsSizeR,
  tgldsSizeB,
  tgldsSizeTL,
  tgldsSizeTR,
  tgldsSizeBL,
  tgldsSizeBR
};
enum TGR32_TransformGroupLayerHandle : quint8 {
  tglhLeftSide = 1u << 0,
  tglhRightSide = 1u << 1,
  tglhTopSide = 1u << 2,
  tglhBottomSide = 1u << 3,
  tglhTLCorner = 1u << 4,
  tglhTRCorner = 1u << 5,
  tglhBLCorner = 1u << 6,
  tglhBRCorner = 1u << 7
};
using TGR32_TransformGroupLayerHandles = quint8;
inline constexpr TGR32_TransformGroupLayerHandles kAllTransformGroupLayerHandles = 0xFF;
enum TGR32_TransformGroupLayerCenteredMode : quint8 { tglcmVertical, tglcmHorizontal, tglcmAbsolute };
enum TGR32_TransformGroupLayerAlignedMode : quint8 {
  tglamLeft,
  tglamTop,
  tglamRight,
  tglamBottom,
  tglamMinWidth,
  tglamMaxWidth,
  tglamMinHeight,
  tglamMaxHeight
};

// Shape-point editor.
enum TGR32_TransformShapeDragState : quint8 { tsdsNone, tsdsMovePoint };
enum TGR32_TransformShapeHandle : quint8 { tshNormal = 1u << 0, tshSelect = 1u << 1, tshCenter = 1u << 2 };
using TGR32_TransformShapeHandles = quint8;
inline constexpr TGR32_TransformShapeHandles kAllTransformShapeHandles = 0x07;

// The pointer shape a manipulator asks for; the view maps it to the cursor set.
enum class TManipCursor : quint8 {
  Default,
  Move,
  Rotate,
  CornerNWSE,
  CornerNESW,
  SideNS,
  SideEW,
  HandPoint,
  GroupMove
};

// Page units to control pixels: p * Scale + Shift.
struct TViewMapping {
  TFloatPoint Scale{1, 1};
  TFloatPoint Shift{0, 0};
  TFloatPoint ToControl(TFloatPoint P) const { return {P.X * Scale.X + Shift.X, P.Y * Scale.Y + Shift.Y}; }
  // A zero scale maps as 1, so a degenerate view never divides by zero.
  TFloatPoint ToPage(TFloatPoint P) const {
    return {(P.X - Shift.X) / (Scale.X != 0 ? Scale.X : 1), (P.Y - Shift.Y) / (Scale.Y != 0 ? Scale.Y : 1)};
  }
  float MeanScale() const { return (Scale.X + Scale.Y) / 2; }
};

// Four corners of a turned frame, in the order top-left, top-right, bottom-right, bottom-left of
// the unturned rectangle.
using TQuad = std::array<TFloatPoint, 4>;

}  // namespace larime
